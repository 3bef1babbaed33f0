import QtQuick
import QtTest
import Plinkhaven.UiTest

// The playground's screenshots (scripts/screenshots.sh), each checked for what it must show.
PlaygroundTestCase {
    name: "PlaygroundShots"

    function test_default() {
        const page = makePage({});
        compare(item(page, "playground.toneStatus").text, "Original recording");
        TestEnv.shot(page, "playground-keyboard");
    }

    function test_patternWithKeysHeld() {
        const page = makePage({settings: {perKey: {"12": {tone: {x: 0.5, y: 0.5}, volume: 0.5}}}});
        mouseClick(item(page, "playground.pattern"));
        // Key 0 is the pattern's eighth step; 49 is held by a preview of its own.
        TestEnv.advance(7 * 0.19 + 0.01);
        page.state.previews.previewKey(49, false);
        compare(page.state.held, [0, 49]);
        verify(item(page, "playground.perKeyNote").visible);
        compare(item(page, "playground.pattern").text, "Stop");
        waitForRendering(page);
        TestEnv.shot(page, "playground-keyboard-held");
    }

    function test_mouse() {
        const page = makePage({settings: {mouseEffect: "clicky", mouseVolume: 0.5, volume: 0.5}});
        mouseClick(item(page, "playground.channel.Mouse"));
        waitForRendering(page);
        compare(item(page, "playground.effectStatus").visible, false);
        TestEnv.shot(page, "playground-mouse");
    }

    function test_returnWithoutASound() {
        const page = makePage({settings: {enterEffect: "none"}});
        mouseClick(item(page, "playground.channel.Return"));
        waitForRendering(page);
        verify(item(page, "playground.padInvitation").visible);
        TestEnv.shot(page, "playground-return-none");
    }

    function test_loading() {
        const page = makePage({decoded: 0, settings: {volume: 0}});
        compare(item(page, "playground.keyboardStatus").text, "Preparing your sounds\u2026");
        TestEnv.shot(page, "playground-loading");
    }
}
