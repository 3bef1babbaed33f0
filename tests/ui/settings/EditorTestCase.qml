// The keyboard editor tests' set-up: the editor on an 880-wide page over a fresh central state of
// fakes whose calls go to TestEnv.log; item lookups and log reading.
import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

TestCase {
    id: test

    property Component editorComponent: Component {
        KeyboardEditor {}
    }

    function init() {
        failOnWarning(/.*/);
    }

    /// An editor across the page's column on a state made with `options` (see TestEnv.makeState).
    function makeEditor(options: var): KeyboardEditor {
        const editor = createTemporaryObject(editorComponent, test,
                                             {state: TestEnv.makeState(options), x: 20, y: 20, width: test.width - 40});
        verify(editor);
        waitForRendering(editor);
        return editor;
    }

    function item(root: Item, name: string): var {
        const found = findChild(root, name);
        verify(found, name);
        return found;
    }

    function cap(editor: Item, code: int): var {
        return item(editor, "editor.key." + code);
    }

    function popover(editor: Item): var {
        return item(editor, "editor.popover");
    }

    /// The open popover's content, with its model.
    function keyPopover(editor: Item): var {
        return popover(editor).contentItem;
    }

    function logSince(mark: int): var {
        const lines = [];
        for (let i = mark; i < TestEnv.log.length; ++i)
            lines.push(TestEnv.log[i]);
        return lines;
    }

    function loggedSince(mark: int, prefixes: var): var {
        return logSince(mark).filter((line) => prefixes.some((prefix) => line.startsWith(prefix)));
    }

    /// Opens the popover on a drawn key by clicking it.
    function openOn(editor: Item, code: int) {
        mouseClick(cap(editor, code));
        tryVerify(() => popover(editor).opened);
        compare(popover(editor).parent, cap(editor, code));
    }

    /// The whole window, open popups included, as <name>.png when screenshots are asked for.
    function windowShot(name: string) {
        waitForRendering(test);
        TestEnv.shot(test.Window.window.contentItem, name);
    }

    width: 880
    height: 640
    visible: true
    when: windowShown

    // The settings window's colour under the editor, so the keys' light fills read as they do there.
    Rectangle {
        anchors.fill: parent
        color: Style.background
    }
}
