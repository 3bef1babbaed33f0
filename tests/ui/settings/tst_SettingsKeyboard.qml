import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

SettingsTestCase {
    name: "SettingsKeyboard"

    // Every control of every page shown: the visualizer on in keystrokes mode with the random
    // place and the bezel, so the direction, shuffle and bezel rows are there too.
    readonly property var everything: ({settings: {showVisualizer: true, visualizerMode: "keystrokes", pin: "random",
                                                   showBezel: true}})

    /// Gives `control` the focus as Tab would, so it shows its ring.
    function focusByKeyboard(control: Item) {
        control.forceActiveFocus(Qt.TabFocusReason);
        verify(control.activeFocus);
    }

    function within(it: Item, root: Item): bool {
        for (let up = it; up; up = up.parent) {
            if (up === root)
                return true;
        }
        return false;
    }

    function focused(view: Item): var {
        return view.Window.activeFocusItem;
    }

    function test_everyTabStopDrawsItsRing_data() {
        return [
            {tag: "Playground", tab: "Playground"},
            {tag: "Sound", tab: "Sound"},
            {tag: "Visualizer", tab: "Visualizer"},
            {tag: "Extras", tab: "Extras"},
            {tag: "General", tab: "General"},
            {tag: "About", tab: "About"},
        ];
    }

    function test_everyTabStopDrawsItsRing(data) {
        const view = makeView(everything, data.tab);
        const stops = TestEnv.tabStops(view, 400);
        // The sidebar's six tabs, its switch and "Close window" come round on every page.
        verify(stops.length > 8, stops.length);
        for (const stop of stops)
            verify(stop.ring, data.tab + ": " + stop.name + " shows no ring");
        const names = stops.map((stop) => stop.name);
        for (const name of ["settings.tab.general", "settings.enabled", "settings.close"])
            verify(names.indexOf(name) >= 0, name);
        if (data.tab === "General") {
            verify(names.indexOf("general.shortcut") >= 0, "the shortcut recorder is a stop");
            verify(names.indexOf("general.resetShortcut") >= 0, "its reset is a stop");
        }
        // The page's first control with its ring, for the screenshots.
        const page = shown(view, "settings.page." + data.tab.toLowerCase());
        const first = stops.find((stop) => within(stop.item, page));
        verify(first, "the page has a stop");
        reveal(view, first.item);
        first.item.forceActiveFocus(Qt.TabFocusReason);
        windowShot("settings-" + data.tab.toLowerCase() + "-focus");
    }

    // In a short window, every control Tab reaches on a long page is scrolled into sight with its
    // ring, clear of the fades at the edges.
    function test_tabScrollsTheFocusedControlIntoSight_data() {
        return [
            {tag: "Sound", tab: "Sound"},
            {tag: "Visualizer", tab: "Visualizer"},
            {tag: "General", tab: "General"},
        ];
    }

    function test_tabScrollsTheFocusedControlIntoSight(data) {
        const view = makeView(everything, data.tab);
        view.height = 380;
        waitForRendering(view);
        const scroll = shown(view, "settings.scroll");
        const flick = scroll.contentItem;
        verify(flick.contentHeight > 2 * flick.height, "a long page");
        const page = shown(view, "settings.page." + data.tab.toLowerCase());
        let reached = 0;
        for (let press = 0; press < 200; ++press) {
            keyClick(Qt.Key_Tab);
            const focus = focused(view);
            if (!within(focus, page)) {
                if (reached > 0)
                    break;
                continue;
            }
            ++reached;
            // The margin, except where the page ends first.
            const frame = focus.mapToItem(flick, 0, 0, focus.width, focus.height);
            const top = flick.contentY > 0 ? scroll.focusMargin : 0;
            const bottom = flick.contentY < flick.contentHeight - flick.height - 0.5 ? scroll.focusMargin : 0;
            verify(frame.y >= top - 0.5 && frame.y + frame.height <= flick.height - bottom + 0.5,
                   focus.objectName + " at " + JSON.stringify(frame) + " in " + flick.height);
        }
        verify(reached > 3, reached);
        verify(flick.contentY > flick.contentHeight - 2 * flick.height, "the last stops are at the end of the page");
    }

    function test_aClickLeavesThePageWhereItIs() {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: "keyboard"}}, "Visualizer");
        view.height = 380;
        waitForRendering(view);
        const flick = shown(view, "settings.scroll").contentItem;
        const cell = item(view, "themeCell.Midnight");
        reveal(view, cell);
        flick.contentY += cell.mapToItem(flick, 0, 0).y - flick.height + cell.height / 2;
        waitForRendering(view);
        const before = flick.contentY;
        mouseClick(cell, cell.width / 2, cell.height / 4);
        verify(cell.activeFocus);
        compare(flick.contentY, before);
    }

    function test_thePointerGetsAnAnswer() {
        const view = makeView({}, "General");
        const tab = item(view, "settings.tab.sound");
        const layer = item(tab, "hoverLayer");
        verify(!layer.visible);
        mouseMove(tab, tab.width / 2, tab.height / 2);
        tryVerify(() => layer.visible, 1000, "the tab under the pointer is lit");
        verify(Qt.colorEqual(layer.color, Style.hover));
        windowShot("settings-hover");

        const close = item(view, "settings.close");
        mouseMove(close, close.width / 2, close.height / 2);
        tryVerify(() => findChild(close, "toolTip")?.opened ?? false, 2000, "the tooltip shows after a rest");
        const tip = item(close, "toolTip");
        verify(!layer.visible);
        verify(Qt.colorEqual(tip.background.color, Style.raised));
        compare(String(tip.contentItem.color), String(Style.primaryText));
        windowShot("settings-tooltip");
    }

    function test_aMouseClickShowsNoRing() {
        const view = makeView({}, "General");
        const tab = item(view, "settings.tab.sound");
        mouseClick(tab);
        verify(!tab.visualFocus);
        compare(TestEnv.shownItems(view, "focusRing").length, 0);
    }

    function test_upAndDownMoveBetweenTheSidebarTabs() {
        const view = makeView({}, "Playground");
        focusByKeyboard(item(view, "settings.tab.playground"));
        keyClick(Qt.Key_Up);
        compare(focused(view).objectName, "settings.tab.playground", "the first tab stays");
        keyClick(Qt.Key_Down);
        compare(focused(view).objectName, "settings.tab.sound");
        verify(focused(view).visualFocus);
        compare(view.state.selectedTab, "Playground", "moving does not open");
        keyClick(Qt.Key_Return);
        compare(view.state.selectedTab, "Sound");
        // Across the section heading, then Space opens.
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        compare(focused(view).objectName, "settings.tab.general");
        keyClick(Qt.Key_Space);
        compare(view.state.selectedTab, "General");
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        compare(focused(view).objectName, "settings.tab.about", "the last tab stays");
    }

    function test_arrowsMoveWithinTheGridsAndSegments_data() {
        return [
            {tag: "theme grid", mode: "keyboard", start: "themeCell.Midnight",
             keys: [Qt.Key_Right, Qt.Key_Down, Qt.Key_Left, Qt.Key_Up],
             names: ["themeCell.Pindle", "themeCell.Sunset", "themeCell.Lavender", "themeCell.Midnight"]},
            {tag: "placement grid", mode: "keyboard", start: "visualizer.pin.top-left",
             keys: [Qt.Key_Right, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Up, Qt.Key_Left],
             names: ["visualizer.pin.top-center", "visualizer.pin.cursor", "visualizer.pin.bottom-center",
                     "visualizer.pin.random", "visualizer.pin.bottom-left", "visualizer.pin.right"]},
            {tag: "direction", mode: "keystrokes", start: "visualizer.direction.column",
             keys: [Qt.Key_Left, Qt.Key_Right, Qt.Key_Right, Qt.Key_Down],
             names: ["visualizer.direction.column", "visualizer.direction.row", "visualizer.direction.row",
                     "visualizer.direction.row"]},
        ];
    }

    function test_arrowsMoveWithinTheGridsAndSegments(data) {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: data.mode, theme: "Midnight"}},
                              "Visualizer");
        const start = item(view, data.start);
        reveal(view, start);
        focusByKeyboard(start);
        for (let i = 0; i < data.keys.length; ++i) {
            keyClick(data.keys[i]);
            verify(focused(view).visualFocus, "the ring follows");
            compare(focused(view).objectName, data.names[i], "after key " + i);
        }
    }

    function test_returnAndSpaceChooseTheFocusedCell_data() {
        return [
            {tag: "theme", mode: "keyboard", name: "themeCell.Ocean", field: "theme", value: "Ocean"},
            {tag: "place", mode: "keyboard", name: "visualizer.pin.bottom-left", field: "pin", value: "bottom-left"},
            {tag: "direction", mode: "keystrokes", name: "visualizer.direction.row", field: "direction", value: "row"},
        ];
    }

    function test_returnAndSpaceChooseTheFocusedCell(data) {
        for (const key of [Qt.Key_Return, Qt.Key_Space]) {
            const view = makeView({settings: {showVisualizer: true, visualizerMode: data.mode, theme: "Midnight",
                                              pin: "top-center", direction: "column"}}, "Visualizer");
            const cell = item(view, data.name);
            reveal(view, cell);
            focusByKeyboard(cell);
            keyClick(key);
            compare(view.state.settings[data.field], data.value, key);
        }
    }

    function test_aChoiceListTakesTheKeys() {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: "keyboard"}}, "Visualizer");
        const row = item(view, "visualizerMode");
        reveal(view, row.button);
        focusByKeyboard(row.button);
        keyClick(Qt.Key_Return);
        tryVerify(() => row.list.opened);
        const chosen = focused(view);
        compare(chosen.objectName, "option");
        verify(chosen.current && chosen.visualFocus, "the chosen option has the focus and its ring");
        keyClick(Qt.Key_Down);
        const next = focused(view);
        verify(next !== chosen && !next.current);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !row.list.visible);
        compare(view.state.settings.visualizerMode, "keyboard", "Escape chooses nothing");
        verify(row.button.activeFocus && row.button.visualFocus, "the button has the keyboard back");
        keyClick(Qt.Key_Space);
        tryVerify(() => row.list.opened);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryVerify(() => !row.list.visible);
        verify(view.state.settings.visualizerMode !== "keyboard", "Return chooses the focused option");
        verify(row.button.activeFocus);
    }

    function test_ctrlWClosesTheWindow() {
        const view = makeView({}, "General");
        const mark = TestEnv.log.length;
        keyClick(Qt.Key_W, Qt.ControlModifier);
        compare(logSince(mark), ["close"]);
    }

    function test_theShortcutChipTakesTheKeysOnlyWhenNotRecording() {
        const view = makeView({}, "General");
        const chip = item(view, "general.shortcut");
        focusByKeyboard(chip);
        keyClick(Qt.Key_Space);
        verify(view.state.recordingShortcut, "Space starts recording");
        // Space and Return belong to the shortcut being recorded.
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Return);
        verify(view.state.recordingShortcut);
        mouseClick(chip);
        verify(!view.state.recordingShortcut);
        focusByKeyboard(chip);
        keyClick(Qt.Key_Return);
        verify(view.state.recordingShortcut, "Return starts recording");
    }

    // Each ranged field's slider: an arrow is one natural step, Page Up and Page Down ten, Home and
    // End the ends; a press at an end stays there.
    function test_slidersStepByTheFieldsStep_data() {
        return [
            {tag: "height", tab: "Visualizer", field: "bezelHeight", start: 70, step: 1},
            {tag: "offset", tab: "Visualizer", field: "cursorGap", start: 10, step: 1},
            {tag: "seconds", tab: "Visualizer", field: "timeout", start: 0.5, step: 0.1},
            {tag: "combo seconds", tab: "Visualizer", field: "comboTimeout", start: 1.2, step: 0.1},
            {tag: "scale", tab: "Visualizer", field: "scale", start: 1, step: 0.1},
            {tag: "keys", tab: "Visualizer", field: "randomEvery", start: 5, step: 1},
            {tag: "percent", tab: "Sound", field: "volume", start: 0.5, step: 0.01},
            {tag: "blend percent", tab: "Visualizer", field: "bezelBlend", start: 0.6, step: 0.01},
        ];
    }

    function test_slidersStepByTheFieldsStep(data) {
        const settings = {showVisualizer: true, visualizerMode: "combo", pin: "random", showBezel: true};
        settings[data.field] = data.start;
        const view = makeView({settings: settings}, data.tab);
        const row = item(view, data.field);
        const slider = item(row.control, "slider");
        reveal(view, slider);
        focusByKeyboard(slider);
        verify(TestEnv.shownItems(slider, "focusRing").length > 0, "the slider shows its ring");
        const value = () => view.state.settings[data.field];
        keyClick(Qt.Key_Right);
        fuzzyCompare(value(), data.start + data.step, 1e-9);
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Down);
        fuzzyCompare(value(), data.start - data.step, 1e-9);
        keyClick(Qt.Key_PageUp);
        fuzzyCompare(value(), data.start + 9 * data.step, 1e-9);
        keyClick(Qt.Key_PageDown);
        fuzzyCompare(value(), data.start - data.step, 1e-9);
        keyClick(Qt.Key_End);
        compare(value(), row.to);
        keyClick(Qt.Key_Up);
        compare(value(), row.to);
        keyClick(Qt.Key_Home);
        compare(value(), row.from);
        keyClick(Qt.Key_Left);
        compare(value(), row.from);
    }

    /// How strongly `it` is drawn: the product of its own opacity and its ancestors'.
    function drawnOpacity(it: Item): real {
        let opacity = 1;
        for (let at = it; at; at = at.parent)
            opacity *= at.opacity;
        return opacity;
    }

    function test_aDisabledRowLooksDisabledOnce_data() {
        return [
            {tag: "Spatial Width", field: "spatialWidth", off: {spatial: false}, on: {spatial: true}},
            {tag: "Home Row Softness", field: "homeRowSoftness", off: {perKeyFeel: false}, on: {perKeyFeel: true}}
        ];
    }

    function test_aDisabledRowLooksDisabledOnce(data) {
        const view = makeView({settings: data.off}, "Sound");
        const row = item(view, data.field);
        const slider = item(row.control, "slider");
        const title = item(row, "title");
        // The title fades in its colour, the slider by its opacity.
        const strength = (part) => drawnOpacity(part) * (part === title ? title.color.a / Style.primaryText.a : 1);
        verify(!slider.enabled);
        // The title and the slider fade together, once, by the row's look.
        for (const part of [title, slider.handle, slider.background])
            fuzzyCompare(strength(part), Style.disabledOpacity, 0.005); // a colour keeps 8 bits
        for (const [field, value] of Object.entries(data.on))
            view.state.settings[field] = value;
        verify(slider.enabled);
        for (const part of [title, slider.handle, slider.background])
            fuzzyCompare(strength(part), 1, 0.005);
    }

    // A group disabled on purpose carries its own look: its controls are not faded again.
    function test_aControlInADisabledGroupIsNotFadedTwice() {
        const view = makeView({settings: {showVisualizer: false, visualizerMode: "combo", pin: "random"}},
                              "Visualizer");
        const parts = [
            {group: "visualizer.needsVisualizer", part: item(item(view, "comboTimeout").control, "slider").handle},
            {group: "visualizer.needsVisualizer", part: item(view, "comboReset").control.indicator},
            {group: "visualizer.needsVisualizer", part: item(item(view, "visualizerMode"), "choiceButton")},
            {group: "visualizer.needsVisualizer", part: item(view, "themeCell.Mint")},
            {group: "visualizer.behavior", part: item(item(view, "timeout").control, "slider").handle},
            {group: "visualizer.position", part: item(view, "visualizer.pin.random")}
        ];
        for (const {group, part} of parts) {
            verify(!part.enabled, part.objectName);
            fuzzyCompare(drawnOpacity(part), drawnOpacity(item(view, group)), 1e-9);
        }
    }
}
