import QtQuick
import QtTest
import Plinkhaven.UiTest

PopoverTestCase {
    name: "PopoverControls"

    function test_muteSymbolFollowsMutedOnly_data() {
        return [
            {tag: "muted", settings: {muted: true, volume: 0.6}, symbol: "speaker.slash.fill",
             label: "Unmute sounds", percent: "60%"},
            {tag: "volume 0", settings: {muted: false, volume: 0}, symbol: "speaker.wave.2.fill",
             label: "Mute sounds", percent: "0%"},
        ];
    }

    function test_muteSymbolFollowsMutedOnly(data) {
        const view = makeView({settings: data.settings});
        compare(item(view, "popover.muteSymbol").name, data.symbol);
        compare(item(view, "popover.mute").Accessible.name, data.label);
        compare(item(view, "popover.percent").text, data.percent);
        compare(item(view, "popover.statusText").text, "Sounds muted");
    }

    function test_muteButtonToggles() {
        const view = makeView({settings: {muted: true}});
        mouseClick(item(view, "popover.mute"));
        verify(!view.state.settings.muted);
        compare(item(view, "popover.muteSymbol").name, "speaker.wave.2.fill");
    }

    function test_percentTruncates() {
        const view = makeView({settings: {volume: 0.29}});
        compare(item(view, "popover.percent").text, "28%");
        compare(item(view, "popover.volume").accessibleValue, "28 percent");
    }

    function test_dragCommitsEveryStep() {
        const view = makeView({settings: {volume: 0.5}});
        const slider = item(view, "popover.volume");
        const mark = TestEnv.log.length;
        const y = slider.height / 2;
        mousePress(slider, slider.width / 2, y);
        for (let x = slider.width / 2 - 8; x > slider.width / 4; x -= 8)
            mouseMove(slider, x, y);
        mouseRelease(slider, slider.width / 4, y);
        verify(loggedSince(mark, ["update"]).length >= 3, logSince(mark));
        verify(view.state.settings.volume < 0.4, view.state.settings.volume);
    }

    function test_modeNeedsTheVisualizerAndCommitsEachClick() {
        const view = makeView({settings: {showVisualizer: false, visualizerMode: "combo"}});
        for (const mode of ["keystrokes", "combo", "keyboard"])
            verify(!item(view, "popover.mode." + mode).Accessible.selected, mode);
        const keyboard = item(view, "popover.mode.keyboard");
        let mark = TestEnv.log.length;
        mouseClick(keyboard);
        compare(loggedSince(mark, ["update"]), ["update"]);
        verify(view.state.settings.showVisualizer);
        compare(view.state.settings.visualizerMode, "keyboard");
        verify(keyboard.Accessible.selected);
        waitForRendering(keyboard);
        compareColor(pixelAt(keyboard, 6, keyboard.height / 2), "#FAF3EB", 0.02);
        mark = TestEnv.log.length;
        mouseClick(keyboard);
        compare(loggedSince(mark, ["update"]), ["update"]);
    }

    function test_hidingTheVisualizerKeepsTheMode() {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: "combo", showNotch: false}});
        mouseClick(item(view, "popover.visualizer.show"));
        verify(!view.state.settings.showVisualizer);
        compare(view.state.settings.visualizerMode, "combo");
        verify(!item(view, "popover.mode.combo").Accessible.selected);
        mouseClick(item(view, "popover.notch"));
        verify(view.state.settings.showNotch);
    }

    // Where the Keystrokes style is picked, the Visualizer page's line says typed text is masked.
    function test_theStylesSayTypedTextIsMasked() {
        const view = makeView({settings: {showVisualizer: true, visualizerMode: "keystrokes"}});
        const note = item(view, "popover.passwordNote");
        verify(note.visible);
        verify(note.text.startsWith("Password fields aren't recognised, so Keystrokes shows typed text as \u2022."),
               note.text);
        TestEnv.setPasswordFieldsRecognised(true);
        verify(!note.visible);
        TestEnv.setPasswordFieldsRecognised(false);
        verify(note.visible);
    }
}
