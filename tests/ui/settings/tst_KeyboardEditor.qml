import QtQuick
import QtTest
import Plinkhaven.UiTest

EditorTestCase {
    name: "KeyboardEditor"

    function test_capsAreNamedForTheirKeys_data() {
        return [
            {tag: "letter", code: 12, name: "Customize Q"},
            {tag: "shift", code: 56, name: "Customize Left Shift"},
            {tag: "upper arrow half", code: 126, name: "Customize Up arrow"},
            {tag: "lower arrow half", code: 125, name: "Customize Down arrow"},
            {tag: "super", code: 54, name: "Customize Right Super"},
        ];
    }

    function test_capsAreNamedForTheirKeys(data) {
        const editor = makeEditor({});
        compare(cap(editor, data.code).Accessible.name, data.name);
    }

    function focused(editor: Item): var {
        return editor.Window.activeFocusItem;
    }

    // The keyboard is one Tab stop, the key focused last; the arrows, Home and End move over it.
    function test_theKeyboardIsOneTabStopWithArrowsInside() {
        const editor = makeEditor({});
        const caps = TestEnv.tabStops(editor).filter((stop) => stop.name.startsWith("editor.key."));
        compare(caps.map((stop) => stop.name), ["editor.key.53"], "one stop, at the first key");
        verify(caps[0].ring);

        const q = cap(editor, 12);
        q.forceActiveFocus(Qt.TabFocusReason);
        const moves = [
            {key: Qt.Key_Right, name: "editor.key.13"},
            {key: Qt.Key_Down, name: "editor.key.1"},
            {key: Qt.Key_Home, name: "editor.key.57"},
            {key: Qt.Key_Left, name: "editor.key.57"},
            {key: Qt.Key_Up, name: "editor.key.48"},
            {key: Qt.Key_End, name: "editor.key.42"},
        ];
        for (const move of moves) {
            keyClick(move.key);
            compare(focused(editor).objectName, move.name, "after " + move.key);
            verify(focused(editor).visualFocus, "the ring follows");
        }
        compare(editor.selected, -1, "moving opens nothing");
        // Tab leaves the keyboard and Shift+Tab comes back to the key focused last.
        keyClick(Qt.Key_Tab);
        verify(!focused(editor).objectName.startsWith("editor.key."), focused(editor).objectName);
        keyClick(Qt.Key_Backtab);
        compare(focused(editor).objectName, "editor.key.42");
    }

    // Return and Space open the focused key's panel as a click does; the key has the keyboard back
    // when the panel closes.
    function test_returnAndSpaceOpenTheKeyAndFocusComesBack_data() {
        return [{tag: "Return", key: Qt.Key_Return}, {tag: "Space", key: Qt.Key_Space}];
    }

    function test_returnAndSpaceOpenTheKeyAndFocusComesBack(data) {
        const editor = makeEditor({});
        const q = cap(editor, 12);
        q.forceActiveFocus(Qt.TabFocusReason);
        keyClick(data.key);
        tryVerify(() => popover(editor).opened);
        compare(popover(editor).parent, q);
        compare(editor.selected, 12);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !popover(editor).visible);
        tryVerify(() => q.activeFocus);
        verify(q.visualFocus, "with its ring");
        keyClick(Qt.Key_Right);
        compare(focused(editor).objectName, "editor.key.13");
    }

    function test_theEditorFillsItsHeight() {
        const editor = makeEditor({});
        compare(editor.height, 196);
        const button = item(editor, "editor.additional");
        compare(button.y, 174);
        compare(button.height, 22);
        fuzzyCompare(button.x + button.width, editor.width, 0.5);
        const space = cap(editor, 49);
        compare(space.y + space.height, 172);
        fuzzyCompare(cap(editor, 124).x + cap(editor, 124).width, editor.width, 1e-6);
    }

    function test_aClickPlaysLightsAndOpensTheKey() {
        const editor = makeEditor({});
        const q = cap(editor, 12);
        const face = item(q, "keyCap.face");
        fuzzyCompare(face.color.a, 0.075, 0.01);
        const mark = TestEnv.log.length;
        openOn(editor, 12);
        compare(editor.selected, 12);
        const keys = loggedSince(mark, ["key "]);
        compare(keys.length, 1, keys);
        verify(/^key 12 down preview \d+ own$/.test(keys[0]), keys[0]);
        verify(editor.state.held.includes(12));
        fuzzyCompare(face.color.a, 0.18, 0.01);

        TestEnv.advance(0.13);
        verify(/^key 12 up preview \d+ own$/.test(loggedSince(mark, ["key "])[1]), logSince(mark));
        verify(!editor.state.held.includes(12));
        fuzzyCompare(face.color.a, 0.075, 0.01);
        verify(popover(editor).opened);
    }

    function test_oneClickMovesThePopover() {
        const editor = makeEditor({});
        openOn(editor, 12);
        mouseClick(cap(editor, 13));
        tryVerify(() => popover(editor).opened && popover(editor).parent === cap(editor, 13));
        compare(editor.selected, 13);
        compare(keyPopover(editor).model.title, "W");
        // Escape closes the panel and forgets the key.
        keyClick(Qt.Key_Escape);
        tryVerify(() => !popover(editor).visible);
        compare(editor.selected, -1);
    }

    function test_theSwitchListClosesFirstAndGoesWithItsPanel() {
        const editor = makeEditor({});
        openOn(editor, 14);
        const picker = item(keyPopover(editor), "keyPopover.picker");
        mouseClick(item(picker, "picker.button"));
        tryVerify(() => picker.popup.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !picker.popup.visible);
        verify(popover(editor).opened);
        compare(editor.selected, 14);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !popover(editor).visible);

        // A panel closed under an open list takes the list along.
        openOn(editor, 14);
        mouseClick(item(picker, "picker.button"));
        tryVerify(() => picker.popup.opened);
        popover(editor).close();
        tryVerify(() => !popover(editor).visible);
        tryVerify(() => !picker.popup.visible);
    }

    function test_aRepeatedClickKeepsTheKeyLitUntilTheLastRelease() {
        const editor = makeEditor({});
        const face = item(cap(editor, 12), "keyCap.face");
        openOn(editor, 12);
        TestEnv.advance(0.05);
        mouseClick(cap(editor, 12));
        verify(popover(editor).opened);
        TestEnv.advance(0.1); // the first preview's release falls due here
        verify(editor.state.held.includes(12));
        fuzzyCompare(face.color.a, 0.18, 0.01);
        TestEnv.advance(0.05);
        verify(!editor.state.held.includes(12));
        fuzzyCompare(face.color.a, 0.075, 0.01);
    }

    function test_additionalKeysOpenOnTheButton() {
        const editor = makeEditor({});
        const button = item(editor, "editor.additional");
        mouseClick(button);
        tryVerify(() => button.menu.opened);
        compare(button.menu.count, 38);
        compare(button.menu.itemAt(0).text, "ISO key");
        compare(button.menu.itemAt(24).text, "Right Control");
        compare(button.menu.itemAt(37).text, "F20");
        const mark = TestEnv.log.length;
        mouseClick(button.menu.itemAt(24));
        tryVerify(() => popover(editor).opened);
        compare(popover(editor).parent, button);
        compare(editor.selected, 62);
        verify(/^key 62 down preview \d+ own$/.test(loggedSince(mark, ["key "])[0]), logSince(mark));
        compare(keyPopover(editor).model.title, "Right Control");
        compare(keyPopover(editor).model.kind, "Control key");

        mouseClick(cap(editor, 0));
        tryVerify(() => popover(editor).opened && popover(editor).parent === cap(editor, 0));
        compare(editor.selected, 0);
    }

    function test_theMenuScrollsWhenTallerThanTheWindow() {
        const editor = makeEditor({});
        const button = item(editor, "editor.additional");
        mouseClick(button);
        tryVerify(() => button.menu.opened);
        verify(button.menu.height <= Window.height, button.menu.height);
        verify(button.menu.contentItem.interactive);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !button.menu.visible);
    }

    function test_theMarkFollowsTheKeysOwnSettings() {
        const editor = makeEditor({settings: {perKey: {"12": {tone: {x: 0.2, y: 0.5}, volume: 1}}}});
        const markQ = item(cap(editor, 12), "keyCap.mark");
        verify(markQ.visible);
        verify(!item(cap(editor, 13), "keyCap.mark").visible);
        openOn(editor, 12);
        mouseClick(item(keyPopover(editor), "keyPopover.reset"));
        verify(!markQ.visible);
        compare(editor.state.settings.editedKeys, []);
        // A change made elsewhere shows at once.
        const quieter = editor.state.settings.keyConfig(13);
        quieter.volume = 0.3;
        editor.state.settings.setKeyConfig(13, quieter);
        verify(item(cap(editor, 13), "keyCap.mark").visible);
    }

    function test_shots() {
        const editor = makeEditor({settings: {perKey: {"12": {tone: {x: 0.8, y: 0.3}, volume: 0.6}}}});
        editor.state.previews.previewKey(0, true);
        editor.state.previews.previewKey(49, true);
        verify(item(cap(editor, 0), "keyCap.face").color.a > 0.15);
        verify(item(cap(editor, 12), "keyCap.mark").visible);
        windowShot("settings-keyboard");
        TestEnv.advance(0.2);

        openOn(editor, 12);
        windowShot("settings-key-popover");
        keyClick(Qt.Key_Escape);
        tryVerify(() => !popover(editor).visible);

        openOn(editor, 49);
        windowShot("settings-key-popover-space");
        keyClick(Qt.Key_Escape);
        tryVerify(() => !popover(editor).visible);

        const button = item(editor, "editor.additional");
        mouseClick(button);
        tryVerify(() => button.menu.opened);
        windowShot("settings-key-additional");
        keyClick(Qt.Key_Escape);
        tryVerify(() => !button.menu.opened);

        // Lower in the window, with no room above or below the key: the panel beside it.
        editor.y = 250;
        openOn(editor, 12);
        compare(popover(editor).place.side, "right");
        windowShot("settings-key-popover-beside");
        keyClick(Qt.Key_Escape);
    }
}
