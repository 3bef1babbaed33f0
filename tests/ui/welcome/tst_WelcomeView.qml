// The welcome window on a central state of fakes: pages, layout, keyboard access, finishing.
import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

Item {
    id: root

    width: 460
    height: 570

    TestCase {
        id: test

        name: "WelcomeView"
        when: windowShown

        Component {
            id: viewComponent

            WelcomeView {
                onFinish: TestEnv.note("finish")
            }
        }

        function init() {
            failOnWarning(/.*/);
        }

        function makeView(page, options) {
            const state = TestEnv.makeState(options === undefined ? {} : options);
            const view = createTemporaryObject(viewComponent, root, {state: state, initialPage: page});
            verify(view);
            waitForRendering(view);
            return view;
        }

        // The shown item named `name`; the pages share some names.
        function item(view, name) {
            const found = TestEnv.shownItems(view, name)[0];
            verify(found, name);
            return found;
        }

        // The item named `name`, shown or not.
        function anyItem(view, name) {
            const found = findChild(view, name);
            verify(found, name);
            return found;
        }

        function primaryText(view) {
            return item(view, "welcome.primary").text;
        }

        function dotWidths(view) {
            const widths = [];
            for (let i = 0; i < 3; ++i)
                widths.push(item(view, "welcome.dot." + i).width);
            return widths;
        }

        function centre(view, it) {
            return it.mapToItem(view, it.width / 2, it.height / 2);
        }

        // Every text shown inside `root`.
        function shownTexts(root) {
            const found = [];
            const walk = (it) => {
                if (!it.visible)
                    return;
                if (typeof it.text === "string")
                    found.push(it.text);
                for (let i = 0; i < it.children.length; ++i)
                    walk(it.children[i]);
            };
            walk(root);
            return found;
        }

        function test_introPage() {
            const view = makeView(0);
            verify(!anyItem(view, "welcome.back").visible);
            compare(primaryText(view), "Continue");
            compare(dotWidths(view), [17, 6, 6]);
            // The brand icon beside the state's resources.
            tryCompare(anyItem(view, "brandImage"), "status", Image.Ready);
            verify(shownTexts(view).indexOf("Spatial mechanical keyboard\nsounds for your computer.") >= 0,
                   shownTexts(view));
            TestEnv.shot(view, "welcome-0");
        }

        function test_donePageLayoutAndWording() {
            const view = makeView(2);
            verify(anyItem(view, "welcome.back").visible);
            compare(primaryText(view), "Get Started");
            compare(dotWidths(view), [6, 6, 17]);
            const features = item(view, "welcome.features");
            compare(features.width, 312);
            fuzzyCompare(centre(view, features).x, 230, 0.5);
            const dots = item(view, "welcome.dot.1").parent;
            fuzzyCompare(centre(view, dots).x, 405, 0.5);
            fuzzyCompare(centre(view, dots).y, 51, 0.5);
            const texts = shownTexts(view);
            verify(texts.indexOf("Plinkhaven lives in your system tray.\nUse the menu to enable sounds and open settings.") >= 0,
                   texts);
            verify(texts.indexOf("System Tray") >= 0, texts);
            TestEnv.shot(view, "welcome-2");
        }

        function test_enableOpensTheHelpPageAndStays() {
            const view = makeView(1, {permission: false});
            compare(item(view, "welcome.title").text, "Keyboard Access");
            verify(anyItem(view, "welcome.steps").visible);
            verify(!anyItem(view, "welcome.permission").visible);
            compare(shownTexts(item(view, "welcome.steps")).filter((t) => t.length > 1),
                    ["Click \u201CEnable\u201D below", "Follow the keyboard access help page that opens",
                     "Return here when the help page is done"]);
            compare(primaryText(view), "Enable");
            TestEnv.shot(view, "welcome-1");
            const mark = TestEnv.log.length;
            mouseClick(item(view, "welcome.primary"));
            compare(TestEnv.log.slice(mark), ["help page"]);
            compare(dotWidths(view), [6, 17, 6]);
            compare(primaryText(view), "Enable");
        }

        function test_aGrantFlipsThePageWithoutAClick() {
            const view = makeView(1, {permission: false});
            TestEnv.setPermission(true);
            verify(anyItem(view, "welcome.permission").visible);
            verify(!anyItem(view, "welcome.steps").visible);
            compare(primaryText(view), "Continue");
            TestEnv.shot(view, "welcome-1-granted");
            TestEnv.setPermission(false);
            verify(anyItem(view, "welcome.steps").visible);
            verify(!anyItem(view, "welcome.permission").visible);
            compare(primaryText(view), "Enable");
        }

        function test_backAndContinue() {
            const view = makeView(2);
            mouseClick(item(view, "welcome.back"));
            compare(dotWidths(view), [6, 17, 6]);
            mouseClick(item(view, "welcome.back"));
            compare(dotWidths(view), [17, 6, 6]);
            verify(!anyItem(view, "welcome.back").visible);
            mouseClick(item(view, "welcome.primary"));
            compare(dotWidths(view), [6, 17, 6]);
        }

        function test_getStartedCommitsBeforeFinish_data() {
            return [{tag: "saved", recovery: false}, {tag: "recovery", recovery: true}];
        }

        function test_getStartedCommitsBeforeFinish(data) {
            const view = makeView(2, {recovery: data.recovery});
            compare(view.state.settingsRecoveryNotice !== "", data.recovery);
            verify(!view.state.settings.onboardingComplete);
            const mark = TestEnv.log.length;
            mouseClick(item(view, "welcome.primary"));
            compare(TestEnv.log.slice(mark), ["update", "finish"]);
            verify(view.state.settings.onboardingComplete);
            if (data.recovery) {
                // The debounced save refuses in recovery mode; let it happen here, not in a later case.
                ignoreWarning("Settings are in recovery mode. Changes have not been saved; the original file is unchanged.");
                tryVerify(() => view.state.error !== "");
            }
        }

        function test_returnPressesTheFocusedButtonAndTabMovesInReadingOrder() {
            const view = makeView(0);
            const primary = item(view, "welcome.primary");
            tryVerify(() => primary.activeFocus);
            verify(!primary.visualFocus, "no ring before the keyboard is used");
            keyClick(Qt.Key_Tab);
            verify(primary.activeFocus && primary.visualFocus, "alone on the first page, Tab shows the ring");
            keyClick(Qt.Key_Return);
            compare(dotWidths(view), [6, 17, 6]);
            tryVerify(() => primary.activeFocus, 1000, "the new page's main button");
            keyClick(Qt.Key_Tab);
            verify(item(view, "welcome.back").activeFocus, "Back after the main button, wrapping round");
            verify(item(view, "welcome.back").visualFocus);
            keyClick(Qt.Key_Tab);
            verify(primary.activeFocus, "then the main button");
            keyClick(Qt.Key_Backtab);
            keyClick(Qt.Key_Enter);
            compare(dotWidths(view), [17, 6, 6], "Enter pressed Back");
            verify(primary.activeFocus);
        }

        // The pages not shown are not made, so the first frame waits for one page only; each is
        // made when it comes, and the one left goes.
        function test_onlyTheShownPageIsMade() {
            const view = makeView(0, {permission: false});
            const made = () => ["brandImage", "welcome.title", "welcome.doneText"].filter(
                (name) => findChild(view, name) !== null).join();
            compare(made(), "brandImage");
            mouseClick(item(view, "welcome.primary"));
            mouseClick(item(view, "welcome.back"));
            mouseClick(item(view, "welcome.primary"));
            tryVerify(() => made() === "welcome.title", 1000, made());
            TestEnv.setPermission(true);
            mouseClick(item(view, "welcome.primary"));
            tryVerify(() => made() === "welcome.doneText", 1000, made());
        }

        // The first window drawn loads no style of the controls, on any of its pages: loading one
        // stood before its first frame.
        function test_noControlsStyleIsLoaded() {
            const view = makeView(0);
            mouseClick(item(view, "welcome.primary"));
            mouseClick(item(view, "welcome.primary"));
            compare(dotWidths(view), [6, 6, 17]);
            for (const library of ["libqtquickcontrols2basicstyleplugin", "libQt6QuickControls2Impl"])
                verify(!TestEnv.libraryLoaded(library), library);
        }

        function test_aNewViewStartsOnItsPage() {
            const first = makeView(0);
            mouseClick(item(first, "welcome.primary"));
            mouseClick(item(first, "welcome.primary"));
            compare(dotWidths(first), [6, 6, 17]);
            const again = createTemporaryObject(viewComponent, root, {state: first.state, initialPage: 0});
            compare(dotWidths(again), [17, 6, 6]);
            compare(primaryText(again), "Continue");
        }
    }
}
