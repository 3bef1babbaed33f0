import QtQuick
import QtTest
import Plinkhaven.UiTest

PopoverTestCase {
    name: "PopoverFooter"

    function test_actions_data() {
        return [
            {tag: "playground", button: "popover.playground", entry: -1, log: "openTab Playground"},
            {tag: "settings", button: "popover.settings", entry: -1, log: "openTab General"},
            {tag: "visualizer", button: "popover.more", entry: 0, log: "openTab Visualizer"},
            {tag: "about", button: "popover.more", entry: 1, log: "openTab About"},
            {tag: "quit", button: "popover.more", entry: 4, log: "quit"},
        ];
    }

    function test_actions(data) {
        const view = makeView({});
        const button = item(view, data.button);
        const mark = TestEnv.log.length;
        if (data.entry < 0) {
            mouseClick(button);
        } else {
            openMenu(button);
            mouseClick(button.menu.itemAt(data.entry));
        }
        compare(logSince(mark), [data.log]);
    }

    function test_moreMenu() {
        const view = makeView({});
        const menu = item(view, "popover.more").menu;
        compare(menuTexts(menu), ["Visualizer settings\u2026", "About Plinkhaven", "Check for Updates\u2026", "-",
                                  "Quit Plinkhaven"]);
        compare(menu.itemAt(4).shortcutText, "Ctrl+Q");
    }

    function test_menusFitTheirWidestRow_data() {
        return [
            {tag: "more", button: "popover.more"},
            {tag: "clicks", button: "popover.effect.mouse"},
            {tag: "favourites", button: "popover.favorites"},
        ];
    }

    function test_menusFitTheirWidestRow(data) {
        const view = makeView({});
        const button = item(view, data.button);
        openMenu(button);
        const menu = button.menu;
        verify(menu.width <= view.width);
        for (let i = 0; i < menu.count; ++i) {
            const label = findChild(menu.itemAt(i), "label");
            if (label)
                verify(!label.truncated, menu.itemAt(i).text);
        }
    }

    function test_updatesNeedAControllerThatCanCheck() {
        let view = makeView({updates: null});
        verify(!item(view, "popover.more").menu.itemAt(2).enabled);
        view = makeView({updates: {canCheck: false}});
        const button = item(view, "popover.more");
        openMenu(button);
        const check = button.menu.itemAt(2);
        verify(!check.enabled);
        TestEnv.setCanCheck(true);
        verify(check.enabled);
        const mark = TestEnv.log.length;
        mouseClick(check);
        compare(logSince(mark), ["checkForUpdates"]);
    }

    function test_escapeClosesTheOpenMenuThenThePopover_data() {
        return [
            {tag: "more", button: "popover.more"},
            {tag: "clicks", button: "popover.effect.mouse"},
            {tag: "favourites", button: "popover.favorites"},
        ];
    }

    function test_escapeClosesTheOpenMenuThenThePopover(data) {
        const view = makeView({});
        const button = item(view, data.button);
        openMenu(button);
        const mark = TestEnv.log.length;
        keyClick(Qt.Key_Escape);
        tryVerify(() => !button.menu.visible);
        compare(logSince(mark), []);
        keyClick(Qt.Key_Escape);
        compare(logSince(mark), ["close"]);
    }

    function test_tabReachesTheFooterInReadingOrder() {
        const view = makeView({});
        const wanted = ["popover.playground", "popover.settings", "popover.more"];
        const reached = [];
        for (let i = 0; i < 60 && reached.length < wanted.length; ++i) {
            keyClick(Qt.Key_Tab);
            for (const name of wanted) {
                if (item(view, name).activeFocus && reached.indexOf(name) < 0)
                    reached.push(name);
            }
        }
        compare(reached, wanted);
        verify(item(view, "popover.more").visualFocus);
        keyClick(Qt.Key_Space);
        verify(item(view, "popover.more").menu.opened, "Space opens the focused menu");
    }

    function test_ctrlQQuits() {
        makeView({});
        const mark = TestEnv.log.length;
        keyClick(Qt.Key_Q, Qt.ControlModifier);
        compare(logSince(mark), ["quit"]);
    }
}
