import QtQuick
import QtTest
import Plinkhaven.UiTest

PopoverTestCase {
    name: "PopoverKeyboard"

    function test_everyTabStopDrawsItsRing() {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: "keyboard"}});
        const stops = TestEnv.tabStops(view);
        const names = stops.map((stop) => stop.name);
        for (const name of ["popover.enabled", "slider", "popover.mode.keyboard", "popover.playground", "popover.more"])
            verify(names.indexOf(name) >= 0, name + " in " + names);
        for (const stop of stops)
            verify(stop.ring, stop.name + " shows no ring");
    }

    function test_returnAndSpaceActOnTheFocusedControl_data() {
        return [{tag: "Return", key: Qt.Key_Return}, {tag: "Space", key: Qt.Key_Space}];
    }

    function test_returnAndSpaceActOnTheFocusedControl(data) {
        const view = makeView({settings: {enabled: true, showVisualizer: true, visualizerMode: "keyboard"}});
        const toggle = item(view, "popover.enabled");
        toggle.forceActiveFocus(Qt.TabFocusReason);
        keyClick(data.key);
        verify(!view.state.settings.enabled, "the switch flips");
        const mode = item(view, "popover.mode.keystrokes");
        mode.forceActiveFocus(Qt.TabFocusReason);
        keyClick(data.key);
        compare(view.state.settings.visualizerMode, "keystrokes");
    }
}
