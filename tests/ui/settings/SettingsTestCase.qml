// The settings tests' set-up: a settings view on a fresh central state of fakes whose calls, and
// the view's signals, go to TestEnv.log; item lookups and the log since a mark.
import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

TestCase {
    id: test

    property Component viewComponent: Component {
        SettingsView {
            onClose: TestEnv.note("close")
            onShowWelcome: TestEnv.note("showWelcome")
            onCheckForUpdates: TestEnv.note("checkForUpdates")
        }
    }

    function init() {
        failOnWarning(/.*/);
    }

    /// A settings view filling the test window on a state made with `options` (see
    /// TestEnv.makeState), showing `tab`.
    function makeView(options: var, tab: string): SettingsView {
        const state = TestEnv.makeState(options);
        state.selectedTab = tab;
        const view = createTemporaryObject(viewComponent, test, {state: state});
        verify(view);
        view.width = test.width;
        view.height = test.height;
        waitForRendering(view);
        return view;
    }

    function item(root: Item, name: string): var {
        const found = findChild(root, name);
        verify(found, name);
        return found;
    }

    /// The one shown item named `name`.
    function shown(root: Item, name: string): var {
        const found = TestEnv.shownItems(root, name);
        compare(found.length, 1, name);
        return found[0];
    }

    /// Scrolls the page so that `it` shows, for a click.
    function reveal(view: Item, it: Item) {
        const flick = shown(view, "settings.scroll").contentItem;
        const y = it.mapToItem(flick.contentItem, 0, 0).y;
        flick.contentY = Math.max(0, Math.min(y - 40, flick.contentHeight - flick.height));
        waitForRendering(view);
    }

    /// Clicks `name` inside the page after scrolling it into view.
    function clickInPage(view: Item, name: string) {
        const it = item(view, name);
        reveal(view, it);
        mouseClick(it);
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

    /// The whole window as <name>.png when screenshots are asked for.
    function windowShot(name: string) {
        waitForRendering(test);
        TestEnv.shot(test.Window.window.contentItem, name);
    }

    width: 880
    height: 620
    visible: true
    when: windowShown
}
