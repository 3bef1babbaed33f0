import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Plinkhaven.UiTest

PopoverTestCase {
    name: "PopoverHeader"

    function test_switchCommitsThenPlaysFeedback() {
        const view = makeView({settings: {enabled: true}});
        const toggle = item(view, "popover.enabled");
        let mark = TestEnv.log.length;
        mouseClick(toggle);
        compare(loggedSince(mark, ["update", "feedback"]), ["update", "feedback pindle-disable"]);
        verify(!view.state.settings.enabled);
        compare(item(view, "popover.statusText").text, "Typing sounds paused");
        mark = TestEnv.log.length;
        mouseClick(toggle);
        compare(loggedSince(mark, ["update", "feedback"]), ["update", "feedback pindle-enable"]);
        // A change made elsewhere still moves the switch after the user's toggles.
        view.state.settings.enabled = false;
        verify(!toggle.checked);
    }

    function test_statusToolTipAndOneLine() {
        const view = makeView({settings: {enabled: false}, permission: false});
        compare(item(view, "popover.statusText").text, "Typing sounds paused");
        compare(item(view, "popover.status").toolTip, "Typing sounds paused");
        windowShot("popover-paused");
        const text = item(view, "popover.statusText");
        view.width = 200;
        waitForRendering(view);
        compare(text.lineCount, 1);
        verify(text.truncated);
    }

    function test_statusClickFollowsMonitoring() {
        const view = makeView({settings: {muted: true}, permission: false});
        compare(item(view, "popover.statusText").text, "Sounds muted");
        let mark = TestEnv.log.length;
        mouseClick(item(view, "popover.status"));
        compare(logSince(mark), ["requestPermission"]);
        TestEnv.setPermission(true);
        compare(item(view, "popover.statusText").text, "Sounds muted");
        mark = TestEnv.log.length;
        mouseClick(item(view, "popover.status"));
        compare(logSince(mark), ["openTab Sound"]);
    }

    function test_statusFollowsKeyboardAccess() {
        const view = makeView({permission: false});
        compare(item(view, "popover.statusText").text, "Input access needed");
        TestEnv.setPermission(true);
        compare(item(view, "popover.statusText").text, "Typing sounds on");
    }

    function test_backgroundGradient() {
        const view = makeView({});
        compareColor(pixelAt(view, 1, 1), "#292238", 0.02);
        compareColor(pixelAt(view, view.width - 2, view.height - 2), "#1E1B25", 0.04);
    }
}
