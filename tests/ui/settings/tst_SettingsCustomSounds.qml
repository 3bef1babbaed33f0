import QtQuick
import QtTest
import Plinkhaven.UiTest

SettingsTestCase {
    id: test

    name: "SettingsCustomSounds"

    readonly property string clickId: "00000000-0000-4000-8000-0000000000C1"
    readonly property string tapId: "00000000-0000-4000-8000-0000000000C2"
    readonly property string dingId: "00000000-0000-4000-8000-0000000000D1"
    readonly property var sounds: [
        {id: clickId, name: "Click", category: "mouse", downFile: "c.wav", upFile: "c-up.wav"},
        {id: dingId, name: "Ding", category: "enter", downFile: "d.wav"},
        {id: tapId, name: "Tap", category: "mouse", downFile: "t.wav"},
    ]

    TextInput {
        id: clipboardSource
        visible: false
    }

    SignalSpy {
        id: commits
        signalName: "settingsPublished"
    }

    /// The Sound page scrolled to its custom sounds: their rows are made only once in sight.
    function soundView(options: var): var {
        const view = makeView(options, "Sound");
        reveal(view, item(view, "custom.mouse"));
        return view;
    }

    function nameField(view: Item, category: string, index: int): var {
        return item(view, "custom." + category + "." + index + ".name");
    }

    // Each key is a commit that gives back the same text: the field keeps focus, cursor and text.
    function test_typingANameKeepsTheField() {
        const unnamed = sounds.map((sound) => Object.assign({}, sound, {name: sound.id === tapId ? "" : sound.name}));
        const view = soundView({settings: {customSounds: unnamed}});
        const field = nameField(view, "mouse", 1);
        reveal(view, field);
        mouseClick(field);
        verify(field.activeFocus);
        commits.target = view.state;
        commits.clear();
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_B);
        keyClick(Qt.Key_C);
        compare(commits.count, 3);
        compare(TestEnv.engineSettings().customSounds[2].name, "abc");
        compare(nameField(view, "mouse", 1), field, "the same field");
        verify(field.activeFocus);
        compare(field.cursorPosition, 3);

        // An import lands while typing: a new row, and the field carries on.
        view.state.imports.importSound("mouse", false, "");
        keyClick(Qt.Key_D);
        TestEnv.finishImport("Thock.wav");
        keyClick(Qt.Key_E);
        compare(TestEnv.engineSettings().customSounds.length, 4);
        compare(TestEnv.engineSettings().customSounds[2].name, "abcde");
        verify(field.activeFocus);
        compare(field.cursorPosition, 5);
        // The new row is made with the list's next layout.
        waitForRendering(view);
        compare(nameField(view, "mouse", 2).text, "Thock");

        // Cleared, the name is empty.
        field.selectAll();
        keyClick(Qt.Key_Delete);
        compare(TestEnv.engineSettings().customSounds[2].name, "");
    }

    function test_groupsListTheirCategoryOnly() {
        const view = soundView({settings: {customSounds: sounds}});
        compare(nameField(view, "mouse", 0).text, "Click");
        compare(nameField(view, "mouse", 1).text, "Tap");
        compare(nameField(view, "enter", 0).text, "Ding");
        compare(TestEnv.shownItems(view, "custom.mouse.2.name").length, 0, "Ding is not a mouse sound");
        compare(item(view, "custom.mouse.0.info").text, "Separate press and release");
        compare(item(view, "custom.mouse.0.release").text, "Replace release sound");
        compare(item(view, "custom.mouse.1.info").text, "One sound on press");
        compare(item(view, "custom.mouse.1.release").text, "Add release sound");
        reveal(view, item(view, "custom.mouse"));
        windowShot("settings-sound-custom");
    }

    function test_playPreviewsByTheUpperCaseId() {
        const view = soundView({settings: {customSounds: sounds}});
        const mark = TestEnv.log.length;
        clickInPage(view, "custom.enter.0.play");
        compare(loggedSince(mark, ["preview"]), ["preview " + dingId + " enter"]);
    }

    function test_removingTheCurrentEffectResetsIt() {
        const view = soundView({settings: {customSounds: sounds, mouseEffect: clickId}});
        clickInPage(view, "custom.mouse.0.remove");
        compare(view.state.settings.mouseEffect, "none");
        compare(nameField(view, "mouse", 0).text, "Tap", "the second sound moved up");
        compare(TestEnv.shownItems(view, "custom.mouse.1.name").length, 0);
    }

    function test_aReleaseImportSwitchesBothTexts() {
        const view = soundView({settings: {customSounds: sounds}});
        clickInPage(view, "custom.mouse.1.release");
        TestEnv.finishImport("Tap up.wav");
        compare(item(view, "custom.mouse.1.info").text, "Separate press and release");
        compare(item(view, "custom.mouse.1.release").text, "Replace release sound");
    }

    // The limit counts characters, not their UTF-16 length: an emoji as the 256th is kept whole,
    // one past the limit is left out whole.
    function test_anEmojiAtTheLimitIsKeptOrLeftOutWhole_data() {
        const a255 = "a".repeat(255);
        return [
            {tag: "the 256th", name: a255, stored: a255 + "\uD83D\uDE00", error: ""},
            {tag: "the 257th", name: a255 + "b", stored: a255 + "b", error: "Custom sound names are limited to 256 characters."},
        ];
    }

    function test_anEmojiAtTheLimitIsKeptOrLeftOutWhole(data) {
        const named = sounds.map((sound) => Object.assign({}, sound, {name: sound.id === tapId ? data.name : sound.name}));
        const view = soundView({settings: {customSounds: named}});
        clipboardSource.text = "\uD83D\uDE00";
        clipboardSource.selectAll();
        clipboardSource.copy();
        const field = nameField(view, "mouse", 1);
        reveal(view, field);
        mouseClick(field);
        keyClick(Qt.Key_End);
        if (data.error !== "")
            ignoreWarning(data.error);
        keyClick(Qt.Key_V, Qt.ControlModifier);
        compare(field.text, data.stored);
        compare(TestEnv.engineSettings().customSounds[2].name, data.stored);
        compare(view.state.error ?? "", data.error);
    }

    // A paste longer than the room left is cut by the field, and the user is told why.
    function test_aLongPasteIsCutAndExplained() {
        const view = soundView({settings: {customSounds: sounds}});
        clipboardSource.text = "x".repeat(300);
        clipboardSource.selectAll();
        clipboardSource.copy();
        const field = nameField(view, "mouse", 1);
        reveal(view, field);
        mouseClick(field);
        ignoreWarning("Custom sound names are limited to 256 characters.");
        keyClick(Qt.Key_V, Qt.ControlModifier);
        compare(field.text.length, 256);
        compare(TestEnv.engineSettings().customSounds[2].name.length, 256);
        compare(view.state.error, "Custom sound names are limited to 256 characters.");
        // Beside the field it concerns too, and only there.
        compare(item(view, "custom.mouse.1.error").text, "Custom sound names are limited to 256 characters.");
        verify(item(view, "custom.mouse.1.error").visible);
        verify(!item(view, "custom.mouse.0.error").visible);
        verify(!item(view, "custom.mouse.error").visible);
    }

    // A failure after a play or an import shows beside the row that acted, and goes with the banner.
    function test_aFailureShowsBesideItsRow_data() {
        return [
            {tag: "import", act: "custom.mouse.add", at: "custom.mouse.error"},
            {tag: "release import", act: "custom.mouse.0.release", at: "custom.mouse.0.error"},
            {tag: "play", act: "custom.enter.0.play", at: "custom.enter.0.error"},
        ];
    }

    function test_aFailureShowsBesideItsRow(data) {
        const view = soundView({settings: {customSounds: sounds}});
        const places = ["custom.mouse.error", "custom.mouse.0.error", "custom.mouse.1.error", "custom.enter.error",
                        "custom.enter.0.error"];
        clickInPage(view, data.act);
        ignoreWarning("The sound could not be read.");
        view.state.error = "The sound could not be read.";
        for (const place of places) {
            compare(item(view, place).visible, place === data.at, place);
            if (place === data.at)
                compare(item(view, place).text, "The sound could not be read.");
        }
        view.state.error = "";
        for (const place of places)
            verify(!item(view, place).visible, place);
    }
}
