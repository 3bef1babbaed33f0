import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui
import Plinkhaven.UiTest

SettingsTestCase {
    id: test

    name: "SettingsControls"

    property Component sheetComponent: Component {
        Rectangle {
            id: sheet

            required property AppState state

            color: Style.background

            ColumnLayout {
                x: 24
                y: 16
                width: parent.width - 48
                spacing: 16

                GroupTitle {
                    text: "Sound"
                }
                SettingsCard {
                    SettingSlider {
                        objectName: "volume"
                        title: "Volume"
                        format: "percent"
                        value: sheet.state.settings.volume
                        onEdited: (v) => sheet.state.settings.volume = v
                    }
                    SettingsDivider {}
                    SettingSlider {
                        objectName: "lowerVolume"
                        title: "volume"
                        format: "scale"
                        from: 0.5
                        to: 2
                        value: 0.75
                        detail: "Only the exact title shows the speakers."
                    }
                    SettingsDivider {}
                    SettingToggle {
                        objectName: "plain"
                        title: "Spatial audio"
                        value: sheet.state.settings.spatial
                        onEdited: (on) => sheet.state.settings.spatial = on
                    }
                    SettingsDivider {}
                    SettingToggle {
                        objectName: "detailed"
                        title: "Mute modifier keys"
                        detail: "Shift, Ctrl, Alt and Super stay silent, so shortcuts make no sound of their own."
                        alignToTitle: true
                        value: sheet.state.settings.muteModifiers
                        onEdited: (on) => sheet.state.settings.muteModifiers = on
                    }
                }
                SettingsCard {
                    SettingChoice {
                        objectName: "mode"
                        title: "Visualizer"
                        value: sheet.state.settings.visualizerMode
                        options: TestEnv.choices([["keystrokes", "Keystrokes"], ["combo", "Combo"],
                                                  ["keyboard", "Keyboard"]])
                        onEdited: (id) => sheet.state.settings.visualizerMode = id
                    }
                    SettingsDivider {}
                    SettingChoice {
                        objectName: "empty"
                        title: "Nothing to choose"
                        value: ""
                        options: TestEnv.choices([])
                    }
                    SettingsDivider {}
                    SettingChoice {
                        objectName: "unknown"
                        title: "Anchor"
                        value: "somewhere-else-entirely-with-a-long-name"
                        options: TestEnv.choices([["a", "A"]])
                    }
                }
                RowLayout {
                    spacing: 12
                    Repeater {
                        model: ["Playground", "General", "Sound", "Visualizer", "Extras", "About", "xyz"]
                        delegate: CategoryIcon {
                            required property string modelData
                            title: modelData
                        }
                    }
                }
            }
        }
    }

    function makeSheet(options: var): Item {
        const sheet = createTemporaryObject(sheetComponent, test, {state: TestEnv.makeState(options)});
        verify(sheet);
        sheet.width = test.width;
        sheet.height = test.height;
        waitForRendering(sheet);
        return sheet;
    }

    function test_speakersOnlyForTheExactTitleVolume() {
        const sheet = makeSheet({});
        compare(TestEnv.shownItems(item(sheet, "volume"), "speaker").length, 2);
        compare(TestEnv.shownItems(item(sheet, "lowerVolume"), "speaker").length, 0);
        compare(item(item(sheet, "lowerVolume"), "value").text, "0.8x");
    }

    function test_toggleRows() {
        const sheet = makeSheet({settings: {spatial: false}});
        const plain = item(sheet, "plain");
        verify(plain.height >= 56);
        compare(TestEnv.shownItems(plain, "detail").length, 0);
        compare(findChild(plain, "detail"), null, "a row without a detail makes none");
        const detailed = item(sheet, "detailed");
        const detail = shown(detailed, "detail");
        verify(!detail.truncated);
        verify(detailed.height >= detail.height + 32);
        mouseClick(plain.control);
        verify(sheet.state.settings.spatial);
        verify(plain.control.checked);
        compare(plain.control.Accessible.name, "Spatial audio");
    }

    function test_choiceMarksTheCurrentRowOnly() {
        const sheet = makeSheet({settings: {visualizerMode: "keyboard"}});
        const choice = item(sheet, "mode");
        compare(item(choice, "label").text, "Keyboard");
        compare(choice.button.Accessible.description, "Keyboard");
        mouseClick(choice.button);
        tryVerify(() => choice.list.opened);
        const rows = TestEnv.shownItems(choice.list.contentItem, "option");
        compare(rows.length, 3);
        compare(rows.map((row) => row.current), [false, false, true]);
        compare(rows.map((row) => TestEnv.shownItems(row, "checkmark").length), [0, 0, 1]);
        compare(choice.list.width, 270);
        windowShot("settings-controls");

        const mark = TestEnv.log.length;
        mouseClick(rows[1]);
        compare(loggedSince(mark, ["update"]), ["update"]);
        compare(sheet.state.settings.visualizerMode, "combo");
        tryVerify(() => !choice.list.visible);
        compare(item(choice, "label").text, "Combo");
    }

    function test_secondClickOnTheButtonClosesTheList() {
        const sheet = makeSheet({});
        const choice = item(sheet, "mode");
        // Rows exist only while the list shows.
        compare(choice.list.options().length, 0);
        mouseClick(choice.button);
        tryVerify(() => choice.list.opened);
        compare(choice.list.options().length, 3);
        mouseClick(choice.button);
        tryVerify(() => !choice.list.visible);
        wait(50);
        verify(!choice.list.visible);
        compare(choice.list.options().length, 0);
    }

    function test_emptyAndUnknownChoices() {
        const sheet = makeSheet({});
        const empty = item(sheet, "empty");
        mouseClick(empty.button);
        tryVerify(() => empty.list.opened);
        compare(empty.list.width, 270);
        compare(TestEnv.shownItems(empty.list.contentItem, "option").length, 0);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !empty.list.visible);

        const unknown = item(sheet, "unknown");
        compare(unknown.currentLabel, "somewhere-else-entirely-with-a-long-name");
        compare(unknown.button.Accessible.description, "somewhere-else-entirely-with-a-long-name");
        mouseClick(unknown.button);
        tryVerify(() => unknown.list.opened);
        const rows = TestEnv.shownItems(unknown.list.contentItem, "option");
        compare(rows.map((row) => row.current), [false]);
    }

    function test_longLabelIsShortenedInItsMiddle() {
        const sheet = makeSheet({});
        sheet.width = 300;
        waitForRendering(sheet);
        const label = item(item(sheet, "unknown"), "label");
        verify(label.truncated);
        compare(label.lineCount, 1);
    }

    function test_repairedWriteShowsTheRepairedValue() {
        const sheet = makeSheet({settings: {volume: 0.5}});
        const volume = item(sheet, "volume");
        compare(item(volume, "value").text, "50%");
        const mark = TestEnv.log.length;
        volume.control.edited(7);
        compare(loggedSince(mark, ["update"]), ["update"]);
        compare(sheet.state.settings.volume, 1);
        compare(item(volume, "value").text, "100%");
        compare(volume.control.accessibleValue, "100%");
    }
}
