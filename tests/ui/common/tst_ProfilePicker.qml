// The profile picker on a 300 × 400 sheet: the button, the grouped list, centring and choosing.
import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

Item {
    id: root

    width: 300
    height: 400

    TestCase {
        id: test

        name: "ProfilePicker"
        when: windowShown

        Component {
            id: sheetComponent

            Rectangle {
                id: sheet

                required property var profiles
                property alias picker: picker

                width: 300
                height: 400
                color: Style.background

                ProfilePicker {
                    id: picker
                    x: 12
                    y: 12
                    profiles: sheet.profiles
                }
            }
        }

        Component {
            id: listModelComponent

            ListModel {}
        }

        SignalSpy {
            id: chosenSpy
            signalName: "chosen"
        }

        function init() {
            failOnWarning(/.*/);
            chosenSpy.clear();
        }

        function makePicker(profiles, selection) {
            const sheet = createTemporaryObject(sheetComponent, root, {profiles: profiles});
            verify(sheet);
            sheet.picker.selection = selection;
            chosenSpy.target = sheet.picker;
            waitForRendering(sheet);
            return sheet.picker;
        }

        function openList(picker) {
            mouseClick(findChild(picker, "picker.button"));
            tryVerify(() => picker.popup.opened);
            waitForRendering(picker.list);
        }

        // A window pixel at (x, y) of `item`: grabImage() crops at the item's position in its parent.
        function pixelAt(item, x, y) {
            const at = item.mapToItem(root, x, y);
            return grabImage(root).pixel(at.x, at.y);
        }

        function test_anUnlistedSelectionShowsItsOwnProfile() {
            const state = TestEnv.makeState({settings: {showLizard: false}});
            const picker = makePicker(state.profiles, "lizard");
            compare(findChild(picker, "picker.name").text, "Lizard");
            compare(findChild(picker, "picker.button").Accessible.name, "Lizard");
            // The label is drawn at opacity 0.85 over the sheet; the default profile would be red.
            const badge = findChild(picker, "picker.badge");
            const pixel = pixelAt(badge, 3, badge.height - 3);
            const sheet = Style.background;
            fuzzyCompare(pixel.r, 0.85 * 0x73 / 255 + 0.15 * sheet.r, 0.04);
            fuzzyCompare(pixel.g, 0.85 * 0xBF / 255 + 0.15 * sheet.g, 0.04);
            fuzzyCompare(pixel.b, 0.85 * 0x4C / 255 + 0.15 * sheet.b, 0.04);
            compare(picker.rows.indexOf("lizard"), -1);
            openList(picker);
            verify(picker.open);
            compare(picker.list.contentY, 0);
            verify(TestEnv.shownItems(picker.list.contentItem, "picker.row.keychron-k2-max-red").length === 1);
            compare(TestEnv.shownItems(picker.list.contentItem, "picker.row.lizard").length, 0);
            compare(TestEnv.shownItems(picker.list.contentItem, "picker.check").length, 0);
        }

        function test_choosingTheCheckedRowChoosesItAgainAndCloses() {
            const state = TestEnv.makeState({});
            const picker = makePicker(state.profiles, "novelkeys-cream");
            openList(picker);
            const row = TestEnv.shownItems(picker.list.contentItem, "picker.row.novelkeys-cream")[0];
            verify(row);
            compare(TestEnv.shownItems(row, "picker.check").length, 1);
            mouseClick(row);
            compare(chosenSpy.count, 1);
            compare(chosenSpy.signalArguments[0][0], "novelkeys-cream");
            tryVerify(() => !picker.popup.visible);
            verify(!picker.open);
            compare(picker.selection, "novelkeys-cream");
        }

        function test_theButtonTogglesTheList() {
            const state = TestEnv.makeState({});
            const picker = makePicker(state.profiles, "novelkeys-cream");
            // Rows exist only while the list shows.
            compare(picker.list.count, 0);
            openList(picker);
            verify(picker.list.count > 0);
            mouseClick(findChild(picker, "picker.button"));
            tryVerify(() => !picker.popup.visible);
            verify(!picker.open);
            compare(picker.list.count, 0);
            openList(picker);
            // A press elsewhere still closes it.
            mouseClick(root, root.width - 5, root.height - 5);
            tryVerify(() => !picker.popup.visible);
            verify(!picker.open);
            compare(chosenSpy.count, 0);
        }

        function test_theSelectionOpensCentred() {
            const state = TestEnv.makeState({});
            compare(state.profiles.rowCount(), 22);
            // The 16th of 22 profiles, deep enough that centring scrolls the list.
            const picker = makePicker(state.profiles, "novelkeys-cream");
            openList(picker);
            const row = TestEnv.shownItems(picker.list.contentItem, "picker.row.novelkeys-cream")[0];
            verify(row);
            verify(picker.list.contentY > 0);
            fuzzyCompare(row.mapToItem(picker.list, 0, row.height / 2).y, picker.list.height / 2, 1);
            TestEnv.shot(root.Window.window.contentItem, "picker-open");
        }

        function test_anEmptyListKeepsItsSize() {
            const picker = makePicker(createTemporaryObject(listModelComponent, test), "");
            openList(picker);
            compare(picker.popup.contentItem.width, 260);
            compare(picker.popup.contentItem.height, 320);
            compare(picker.list.width, 260);
            compare(picker.list.height, 320);
            compare(picker.list.count, 0);
        }

        // Rows a1, b1 under their brands A and B: [A, a1, a2, B, b1].
        function twoBrands() {
            const profiles = createTemporaryObject(listModelComponent, test);
            profiles.append({id: "a1", brand: "A", name: "A one", color: "FF0000"});
            profiles.append({id: "a2", brand: "A", name: "A two", color: "0000FF"});
            profiles.append({id: "b1", brand: "B", name: "B one", color: "00FF00"});
            return profiles;
        }

        function currentId(picker) {
            return picker.list.currentItem ? picker.list.currentItem.profileId : "";
        }

        function openByKeyboard(picker) {
            const button = findChild(picker, "picker.button");
            button.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Return);
            tryVerify(() => picker.popup.opened);
            verify(picker.list.activeFocus, "the open list takes the keyboard");
        }

        function test_theKeysMoveChooseAndClose() {
            const picker = makePicker(twoBrands(), "a2");
            openByKeyboard(picker);
            compare(currentId(picker), "a2");
            compare(TestEnv.shownItems(picker.list.currentItem, "focusRing").length, 1, "the current row shows the ring");
            // Down steps over the brand header, and stays on the last row.
            keyClick(Qt.Key_Down);
            compare(currentId(picker), "b1");
            keyClick(Qt.Key_Down);
            compare(currentId(picker), "b1");
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Up);
            compare(currentId(picker), "a1");
            keyClick(Qt.Key_Up);
            compare(currentId(picker), "a1", "the first header is not a stop");
            compare(chosenSpy.count, 0, "moving chooses nothing");
            keyClick(Qt.Key_Return);
            compare(chosenSpy.count, 1);
            compare(chosenSpy.signalArguments[0][0], "a1");
            tryVerify(() => !picker.popup.visible);
            const button = findChild(picker, "picker.button");
            verify(button.activeFocus && button.visualFocus, "the button has the keyboard back");

            // Space opens and chooses too; Escape closes without choosing.
            keyClick(Qt.Key_Space);
            tryVerify(() => picker.popup.opened);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Space);
            compare(chosenSpy.count, 2);
            compare(chosenSpy.signalArguments[1][0], "a1");
            tryVerify(() => !picker.popup.visible);
            keyClick(Qt.Key_Return);
            tryVerify(() => picker.popup.opened);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !picker.popup.visible);
            verify(!picker.open);
            compare(chosenSpy.count, 2);
            verify(button.activeFocus);
        }

        function test_aMouseOpenedListShowsNoRing() {
            const picker = makePicker(twoBrands(), "a2");
            openList(picker);
            verify(picker.list.activeFocus);
            compare(TestEnv.shownItems(picker.list.contentItem, "focusRing").length, 0);
            keyClick(Qt.Key_Down);
            compare(TestEnv.shownItems(picker.list.contentItem, "focusRing").length, 1, "until a key moves in it");
        }

        function test_brandsApartFormOneSectionEach() {
            const profiles = createTemporaryObject(listModelComponent, test);
            profiles.append({id: "a1", brand: "A", name: "A one", color: "FF0000"});
            profiles.append({id: "b1", brand: "B", name: "B one", color: "00FF00"});
            profiles.append({id: "a2", brand: "A", name: "A two", color: "0000FF"});
            const picker = makePicker(profiles, "a2");
            openList(picker);
            compare(TestEnv.shownItems(picker.list.contentItem, "picker.header").map((h) => h.text), ["A", "B"]);
            compare(picker.rows.indexOf("a2"), 2);
            compare(picker.rows.indexOf("b1"), 4);
            // The source changes: the list follows.
            profiles.remove(1);
            tryCompare(picker.list, "count", 3);
            compare(TestEnv.shownItems(picker.list.contentItem, "picker.header").map((h) => h.text), ["A"]);
        }
    }
}
