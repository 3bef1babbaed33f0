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

    function test_theSwitchListIsOneStopWalkedWithTheArrows() {
        const view = makeView({settings: {profileID: "keychron-k2-max-red"}});
        const rows = TestEnv.tabStops(view).filter((stop) => stop.name.startsWith("popover.switch."));
        compare(rows.map((stop) => stop.name), ["popover.switch.keychron-k2-max-red"]);
        const selected = rows[0].item;
        selected.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Down);
        const next = view.Window.activeFocusItem;
        verify(next.objectName.startsWith("popover.switch.") && next !== selected, next.objectName);
        verify(next.visualFocus);
        keyClick(Qt.Key_Up);
        compare(view.Window.activeFocusItem, selected);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        compare(view.state.settings.profileID, next.profileId);
    }
}
