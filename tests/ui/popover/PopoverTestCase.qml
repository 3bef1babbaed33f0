// The popover tests' set-up: a popover on a fresh central state of fakes whose calls, and the
// popover's signals, go to TestEnv.log; item lookups, menus and pixels.
import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

TestCase {
    id: test

    property Component viewComponent: Component {
        StatusPopoverView {
            onOpenTab: (tab) => TestEnv.note("openTab " + tab)
            onRequestPermission: TestEnv.note("requestPermission")
            onImportSound: (category) => TestEnv.note("importSound " + category)
            onCheckForUpdates: TestEnv.note("checkForUpdates")
            onQuit: TestEnv.note("quit")
            onClose: TestEnv.note("close")
        }
    }

    function init() {
        failOnWarning(/.*/);
    }

    /// A popover filling the test window on a state made with `options` (see TestEnv.makeState).
    function makeView(options: var): StatusPopoverView {
        const view = createTemporaryObject(viewComponent, test, {state: TestEnv.makeState(options)});
        verify(view);
        view.width = test.width;
        view.height = test.height;
        waitForRendering(view);
        return view;
    }

    function item(view: Item, name: string): var {
        const found = findChild(view, name);
        verify(found, name);
        return found;
    }

    /// The log lines written since `mark` (an earlier length of TestEnv.log).
    function logSince(mark: int): var {
        const lines = [];
        for (let i = mark; i < TestEnv.log.length; ++i)
            lines.push(TestEnv.log[i]);
        return lines;
    }

    /// The lines since `mark` that start with one of `prefixes`.
    function loggedSince(mark: int, prefixes: var): var {
        return logSince(mark).filter((line) => prefixes.some((prefix) => line.startsWith(prefix)));
    }

    /// The colour at (x, y) of `it` as the window shows it (a grab of one control alone misses its
    /// background).
    function pixelAt(it: Item, x: real, y: real): color {
        const at = it.mapToItem(test, x, y);
        return grabImage(test).pixel(Math.round(at.x), Math.round(at.y));
    }

    function compareColor(actual: color, expected: string, tolerance: real) {
        const wanted = Qt.color(expected);
        fuzzyCompare(actual.r, wanted.r, tolerance);
        fuzzyCompare(actual.g, wanted.g, tolerance);
        fuzzyCompare(actual.b, wanted.b, tolerance);
    }

    function openMenu(button: var) {
        mouseClick(button);
        tryVerify(() => button.menu.opened);
        waitForRendering(button);
    }

    /// The items' texts, "-" for a separator.
    function menuTexts(menu: var): var {
        const texts = [];
        for (let i = 0; i < menu.count; ++i) {
            const entry = menu.itemAt(i);
            texts.push(entry.text === undefined ? "-" : entry.text);
        }
        return texts;
    }

    /// The whole window, open menus included, as <name>.png when screenshots are asked for.
    function windowShot(name: string) {
        waitForRendering(test);
        TestEnv.shot(test.Window.window.contentItem, name);
    }

    width: 328
    height: 650
    // The popovers are drawn inside the test case, which is hidden by default.
    visible: true
    when: windowShown
}
