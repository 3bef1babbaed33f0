import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

SettingsTestCase {
    name: "SettingsVisualizer"

    readonly property var cells: ["top-left", "top-center", "top-right", "left", "cursor", "right",
                                  "bottom-left", "bottom-center", "bottom-right"]

    /// A toggle row's switch, clicked as a user would.
    function flip(view: Item, name: string) {
        const toggle = item(view, name);
        reveal(view, toggle);
        mouseClick(toggle.control);
    }

    function test_offDimsWhatNeedsTheVisualizerOnce() {
        const view = makeView({settings: {showVisualizer: false, visualizerMode: "combo", pin: "random",
                                          showBezel: true}}, "Visualizer");
        for (const name of ["visualizer.needsVisualizer", "visualizer.position",
                            "visualizer.shuffle", "visualizer.bezel", "visualizer.behavior"]) {
            const dimmed = item(view, name);
            verify(!dimmed.enabled, name);
            compare(dimmed.opacity, 0.35, name);
            for (let i = 0; i < dimmed.children.length; ++i)
                compare(dimmed.children[i].opacity, 1, name + " is dimmed once");
        }
        for (const name of ["visualizerMode", "visualizer.themeGrid", "comboReset", "comboHide", "comboTimeout"])
            verify(item(item(view, "visualizer.needsVisualizer"), name), name + " is in the dimmed group");
        compare(item(view, "visualizer.positionTitle").opacity, 0.35);
        compare(item(view, "visualizer.bezelTitle").opacity, 1);
        compare(item(view, "visualizer.behaviorTitle").opacity, 1);
        windowShot("settings-visualizer-off");

        // The rows that do not need the visualizer still work.
        for (const field of ["showNotch", "hideNotchFullscreen", "showVisualizer"]) {
            verify(item(view, field).enabled, field);
            compare(item(view, field).opacity, 1, field);
            const before = view.state.settings[field];
            flip(view, field);
            compare(view.state.settings[field], !before, field);
        }
        verify(item(view, "visualizer.position").enabled);
        compare(item(view, "visualizer.position").opacity, 1);
    }

    function test_aLineExplainsMaskedKeysWhilePasswordFieldsAreNotRecognised() {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: "keystrokes"}}, "Visualizer");
        const line = item(view, "visualizer.passwordNote");
        verify(line.visible);
        reveal(view, line);
        // The link is the line's last words, wherever the text wraps.
        let at = null;
        for (let y = line.contentHeight - 2; y > 0 && !at; y -= 4) {
            for (let x = line.contentWidth; x > 0 && !at; x -= 4) {
                if (line.linkAt(x, y) === "help")
                    at = Qt.point(x, y);
            }
        }
        verify(at, "a link to the help page");
        const mark = TestEnv.log.length;
        mouseClick(line, at.x, at.y);
        compare(loggedSince(mark, ["help page"]), ["help page"]);

        TestEnv.setPasswordFieldsRecognised(true);
        verify(!line.visible);
        TestEnv.setPasswordFieldsRecognised(false);
        verify(line.visible);
    }

    function test_eachModeShowsItsRows_data() {
        return [
            {tag: "keyboard", label: "\u2328 Keyboard", picker: true, direction: false, combo: false,
             shot: "settings-visualizer"},
            {tag: "combo", label: "Combo Counter", picker: true, direction: false, combo: true,
             shot: "settings-visualizer-combo"},
            {tag: "keystrokes", label: "Keystrokes", picker: false, direction: true, combo: false, shot: ""},
        ];
    }

    function test_eachModeShowsItsRows(data) {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: data.tag}}, "Visualizer");
        compare(item(view, "visualizer.themeGrid").visible, data.picker);
        compare(item(view, "visualizer.direction").visible, data.direction);
        for (const row of ["comboReset", "comboHide", "comboTimeout"])
            compare(item(view, row).visible, data.combo, row);
        compare(item(view, "visualizerMode").currentLabel, data.label);
        if (data.shot !== "")
            windowShot(data.shot);
    }

    function test_directionIsTwoSegments() {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: "keystrokes"}}, "Visualizer");
        const column = item(view, "visualizer.direction.column");
        const row = item(view, "visualizer.direction.row");
        verify(column.checked);
        verify(!row.checked);
        compare(column.parent.width, 180);
        compare(column.parent.Accessible.name, "Direction");
        clickInPage(view, "visualizer.direction.row");
        compare(view.state.settings.direction, "row");
        verify(row.checked);
        verify(!column.checked);
        mouseClick(row);
        verify(row.checked, "a second click keeps the segment");
    }

    function test_onePlaceIsHighlighted() {
        const view = makeView({settings: {showVisualizer: true}}, "Visualizer");
        for (const pin of cells) {
            const cell = item(view, "visualizer.pin." + pin);
            compare(cell.Accessible.name, pin);
            compare(cell.chosen, pin === "cursor", pin);
            compare(cell.height, 30);
        }
        const random = item(view, "visualizer.pin.random");
        compare(random.height, 28);
        verify(!item(view, "visualizer.shuffle").visible);
        clickInPage(view, "visualizer.pin.random");
        compare(view.state.settings.pin, "random");
        verify(random.chosen);
        verify(!item(view, "visualizer.pin.cursor").chosen);
        verify(item(view, "visualizer.shuffle").visible);
        compare(findChild(item(view, "randomEvery"), "value").text, "5 keys");
        compare(item(view, "randomMotion").currentLabel, "Pop In");
        windowShot("settings-visualizer-random");
    }

    function test_theDefaultsRead() {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: "combo", pin: "random",
                                          showBezel: true}}, "Visualizer");
        const expected = {comboTimeout: "1.2s", timeout: "0.5s", cursorGap: "10", scale: "1.0x",
                          bezelHeight: "70", bezelBlend: "60%", randomEvery: "5 keys"};
        for (const field in expected)
            compare(findChild(item(view, field), "value").text, expected[field], field);
    }

    function test_theBezelSaysWhenItCannotShow() {
        const view = makeView({settings: {showVisualizer: true}}, "Visualizer");
        const line = item(view, "visualizer.bezelNeedsCompositor");
        verify(!line.visible);
        TestEnv.setCompositing(false);
        verify(line.visible);
        compare(line.text, "The glow needs a compositing desktop; without one it is not shown.");
    }

    function test_overlaySwitchesSayWhenTheDesktopCannotShowThem() {
        const view = makeView({settings: {showVisualizer: true, showBezel: true}}, "Visualizer");
        const line = item(view, "visualizer.overlaysNeedXWayland");
        const switches = ["showVisualizer", "showNotch", "showBezel"];
        verify(!line.visible);
        for (const name of switches)
            verify(item(view, name).enabled, name);
        TestEnv.setOverlaysAvailable(false);
        verify(line.visible);
        compare(line.text, "The visualizer, the notch overlay and the bezel need XWayland on this desktop.");
        for (const name of switches)
            verify(!item(view, name).enabled, name);
        windowShot("settings-visualizer-no-overlays");
    }

    function test_shuffleEveryStoresWholeKeys() {
        const view = makeView({settings: {showVisualizer: true, pin: "random"}}, "Visualizer");
        const slider = item(view, "randomEvery");
        slider.edited(7.5);
        compare(view.state.settings.randomEvery, 8);
        slider.edited(7.49);
        compare(view.state.settings.randomEvery, 7);
    }

    // No control writes the pointer anchor: it survives a click on each of them.
    function test_theCursorAnchorSurvivesEveryControl() {
        const view = makeView({settings: {cursorAnchor: "top-left", showVisualizer: true, visualizerMode: "combo",
                                          pin: "random", showBezel: true}}, "Visualizer");
        for (const name of ["comboReset", "comboHide", "showNotch", "hideNotchFullscreen", "showBezel"])
            flip(view, name);
        flip(view, "showBezel");
        for (const name of ["comboTimeout", "randomEvery", "timeout", "cursorGap", "scale", "bezelHeight",
                            "bezelBlend"]) {
            const control = item(view, name).control;
            reveal(view, control);
            mouseClick(control, control.width / 3, control.height / 2);
        }
        for (const pin of cells.concat(["random"]))
            clickInPage(view, "visualizer.pin." + pin);
        flip(view, "showVisualizer");
        compare(view.state.settings.cursorAnchor, "top-left");
        verify(!view.state.settings.showVisualizer, "every click landed");
    }
}
