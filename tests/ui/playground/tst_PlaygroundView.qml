import QtQuick
import QtTest
import Plinkhaven.App
import Plinkhaven.Ui
import Plinkhaven.UiTest

PlaygroundTestCase {
    name: "PlaygroundView"

    Component {
        id: windowed
        Window {
            id: shownWindow
            required property AppState state
            readonly property alias view: view

            width: 735
            height: 700
            SoundStudioView {
                id: view
                width: 735
                state: shownWindow.state
            }
        }
    }

    function shown(page: var, name: string): bool {
        return TestEnv.shownItems(page, name).length > 0;
    }

    function chooseChannel(page: var, raw: string) {
        mouseClick(item(page, "playground.channel." + raw));
        waitForRendering(page);
    }

    /// The centre of the key `code` in the keyboard's caps item.
    function keyCentre(keys: var, code: int): point {
        const box = keys.keyRect(code);
        verify(box.width > 0, "key " + code);
        return Qt.point(box.x + box.width / 2, box.y + box.height / 2);
    }

    function test_identifiersAndCardsPerChannel() {
        const page = makePage({settings: {mouseEffect: "clicky", enterEffect: "typewriter-ding"}});
        compare(page.view.objectName, "settings.page.playground");
        for (const name of ["playground.channel", "playground.tonePad", "playground.reset", "playground.brightness",
                            "playground.depth", "playground.profile", "playground.volume", "playground.pattern",
                            "playground.keyboard", "playground.keys"])
            verify(shown(page, name), name);
        const keys = item(page, "playground.keys");
        for (const code of [0, 36, 49, 126, 125])
            verify(keys.keyRect(code).width > 0, "key " + code);
        verify(!shown(page, "playground.effect"));
        verify(!shown(page, "playground.previewButton"));
        compare(keys.keyRect(122).width, 0, "no function row");

        chooseChannel(page, "Mouse");
        verify(shown(page, "playground.effect"));
        verify(shown(page, "playground.previewButton"));
        verify(!shown(page, "playground.keyboard"));
        verify(!shown(page, "playground.profile"));
        verify(!shown(page, "playground.favorite"));
        compare(item(page, "playground.effect").text, "Zozuruv \u00B7 Clicky");
        compare(item(page, "playground.effect").Accessible.name, "Mouse sound");
        compare(item(page, "playground.tonePad").Accessible.name, "Mouse tone pad");

        chooseChannel(page, "Return");
        compare(item(page, "playground.effectSubtitle").text, "Click to hear your return sound with this tone.");
        compare(item(page, "playground.brightness").Accessible.name, "Return tone brightness");
    }

    function test_resetCommitsThenAuditions() {
        const page = makePage({settings: {keyboardTone: {x: 0.3, y: 0.6}}});
        const reset = item(page, "playground.reset");
        verify(reset.enabled);
        const mark = TestEnv.log.length;
        mouseClick(reset);
        compare(loggedSince(mark, ["update", "key"]), ["update", "key 0 down preview 1 global"]);
        compare(page.state.settings.keyboardTone.x, 0.5);
        verify(!reset.enabled);
        compare(item(page, "playground.toneStatus").text, "Original recording");
    }

    function test_padClickMovesTheDotAndKeysFollow() {
        const page = makePage({});
        const pad = item(page, "playground.tonePad");
        const mark = TestEnv.log.length;
        // (22, 22) is the pad's top-left tone.
        mouseClick(pad, 22, 22);
        compare(page.state.settings.keyboardTone.x, 0);
        compare(page.state.settings.keyboardTone.y, 0);
        verify(pad.activeFocus);
        keyClick(Qt.Key_Down);
        fuzzyCompare(page.state.settings.keyboardTone.y, 0.05, 1e-9);
        compare(pad.Accessible.description, "Brightness 0 percent, depth 5 percent");
        // The press and the end of the click both audition: the second waits out the spacing.
        compare(loggedSince(mark, ["key 0 down"]).length, 1);
        TestEnv.advance(0.2);
        compare(loggedSince(mark, ["key 0 down"]).length, 2);
    }

    function test_withoutASoundThePadInvites() {
        const page = makePage({settings: {mouseEffect: "none"}});
        chooseChannel(page, "Mouse");
        verify(shown(page, "playground.padInvitation"));
        compare(item(page, "playground.toneStatus").text, "Choose a sound above to start exploring.");
        verify(!item(page, "playground.reset").enabled);
        verify(!item(page, "playground.brightness").enabled);
        verify(!item(page, "playground.hear").enabled);
        verify(!item(page, "playground.previewButton").enabled);
        compare(item(page, "playground.effectSubtitle").text,
                "Choose a sound from the menu above, then shape it on the pad.");
        const pad = item(page, "playground.tonePad");
        const before = page.state.settings.mouseTone.x;
        mouseClick(pad, 30, 30);
        verify(!pad.activeFocus);
        pad.forceActiveFocus();
        keyClick(Qt.Key_Right);
        compare(page.state.settings.mouseTone.x, before);
    }

    function test_keysPlayTheirOwnCode() {
        const page = makePage({});
        const keys = item(page, "playground.keys");
        const mark = TestEnv.log.length;
        const up = keyCentre(keys, 126);
        mouseClick(keys, up.x, up.y);
        compare(loggedSince(mark, ["key"]), ["key 126 down preview 1 global"]);
        compare(keys.label(126), "Preview Up arrow");
        TestEnv.advance(0.13);
        compare(loggedSince(mark, ["key"]), ["key 126 down preview 1 global", "key 126 up preview 1 global"]);
    }

    function test_patternButtonReadsStopWhilePlaying() {
        const page = makePage({});
        const button = item(page, "playground.pattern");
        compare(button.text, "Hear a pattern");
        const mark = TestEnv.log.length;
        mouseClick(button);
        compare(button.text, "Stop");
        TestEnv.advance(2.0);
        compare(button.text, "Stop");
        TestEnv.advance(0.1);
        compare(button.text, "Hear a pattern");
        const codes = loggedSince(mark, ["key"]).filter((line) => line.includes(" down ")).map((line) => line.split(" ")[1]);
        compare(codes, ["35", "37", "34", "45", "40", "49", "4", "0", "9", "14", "45"]);
    }

    // Each volume slider commits its own field; the effect's title and readout follow the channel.
    function test_volumeSlidersCommitTheirFields() {
        const page = makePage({settings: {mouseEffect: "clicky", enterEffect: "typewriter-ding", mouseVolume: 0.456}});
        item(page, "playground.volume").edited(0.5);
        compare(page.state.settings.volume, 0.5);
        chooseChannel(page, "Mouse");
        compare(item(page, "playground.effectVolumeTitle").text, "Mouse volume");
        compare(item(page, "playground.effectVolume").Accessible.name, "Mouse volume");
        compare(item(page, "playground.effectVolumeText").text, "45%");
        item(page, "playground.effectVolume").edited(0.25);
        compare(page.state.settings.mouseVolume, 0.25);
        compare(item(page, "playground.effectVolumeText").text, "25%");
        chooseChannel(page, "Return");
        compare(item(page, "playground.effectVolumeTitle").text, "Return volume");
        item(page, "playground.effectVolume").edited(0.75);
        compare(page.state.settings.enterVolume, 0.75);
        compare(page.state.settings.mouseVolume, 0.25);
        compare(page.state.settings.volume, 0.5);
    }

    // Every Tab stop of the page, the pattern and preview buttons among them, draws its ring; Tab
    // walks the on-screen keys one by one.
    function test_everyTabStopDrawsItsRing_data() {
        return [
            {tag: "Keyboard", channel: "Keyboard", name: "playground.pattern", keys: ["playground.key.0", "playground.key.125"]},
            {tag: "Mouse", channel: "Mouse", name: "playground.hear", keys: []},
        ];
    }

    function test_everyTabStopDrawsItsRing(data) {
        const page = makePage({settings: {mouseEffect: "clicky"}});
        chooseChannel(page, data.channel);
        verify(item(page, data.name).enabled);
        const stops = TestEnv.tabStops(page);
        const names = stops.map((stop) => stop.name);
        for (const name of [data.name, ...data.keys])
            verify(names.includes(name), name + " in " + names);
        for (const stop of stops)
            verify(stop.ring, stop.name + " shows no ring");
    }

    function test_loadingDisablesTheKeyboard() {
        const page = makePage({decoded: 0, settings: {volume: 0}});
        verify(!item(page, "playground.pattern").enabled);
        const keys = item(page, "playground.keys");
        verify(!keys.enabled);
        const mark = TestEnv.log.length;
        const a = keyCentre(keys, 0);
        mouseClick(keys, a.x, a.y);
        compare(loggedSince(mark, ["key"]), []);
        compare(item(page, "playground.keyboardStatus").text, "Preparing your sounds\u2026");
    }

    // Keys typed in another program while the settings window is hidden reach none of its page.
    function test_aHiddenWindowFollowsNoKeys() {
        const window = createTemporaryObject(windowed, null, {state: TestEnv.makeState({decoded: 100}), visible: true});
        verify(waitForRendering(window.contentItem));
        const keys = item(window.view, "playground.keys");
        const dip = item(window.view, "playground.switchModel");
        // The keys each step types; Q (12) pressed first is released while the window is hidden.
        const steps = [
            {shown: true, keys: [[12, true]], held: true, pulse: 1},
            {shown: false, keys: [[0, true], [12, false]], held: true, pulse: 1},
            {shown: true, keys: [], held: false, pulse: 1},
            {shown: true, keys: [[1, true]], held: false, pulse: 3},
        ];
        for (const step of steps) {
            window.visible = step.shown;
            for (const [code, down] of step.keys)
                TestEnv.key(code, down);
            compare(keys.isHeld(12), step.held, JSON.stringify(step));
            compare(dip.pulse, step.pulse, JSON.stringify(step));
        }
    }

    // A window showing the keyboard walks all its items on every frame of the switch's dip: the
    // caps are one item, and only the hover layer, the focus ring and their frames stand beside it.
    function test_theKeyboardIsFewItems() {
        const page = makePage({});
        const count = (at) => {
            let items = 1;
            for (let i = 0; i < at.children.length; ++i)
                items += count(at.children[i]);
            return items;
        };
        verify(count(item(page, "playground.keyboard")) <= 7, count(item(page, "playground.keyboard")) + " items");
    }

    // A typed key draws its own cap again and no other; its way back up draws it once more.
    function test_aTypedKeyRedrawsOnlyItsCap() {
        const page = makePage({});
        const keys = item(page, "playground.keys");
        tryVerify(() => keys.capsDrawn() > 0);
        const before = keys.capsDrawn();
        for (const [down, drawn] of [[true, 1], [false, 2]]) {
            TestEnv.key(12, down);
            compare(keys.isHeld(12), down);
            tryVerify(() => keys.capsDrawn() >= before + drawn);
            waitForRendering(page);
            compare(keys.capsDrawn(), before + drawn, down ? "down" : "up");
        }
    }

    // The keys answer as buttons did: the pointer's hover lays the layer and names the key; Tab
    // walks them one by one with the ring on the focused key, and Return and Space play it.
    function test_keysAnswerThePointerAndTheKeyboard() {
        const page = makePage({});
        const keys = item(page, "playground.keys");
        const hover = item(keys, "hoverLayer");
        const q = keyCentre(keys, 12);
        mouseMove(keys, q.x, q.y);
        compare(keys.hoveredLabel, "Preview Q");
        verify(hover.visible);
        compare(hover.parent.x, keys.keyRect(12).x);
        mouseMove(keys, 2, 2);
        verify(!hover.visible);

        keys.forceActiveFocus(Qt.TabFocusReason);
        verify(keys.visualFocus);
        const first = keys.focusedKey;
        keyClick(Qt.Key_Tab);
        const second = keys.focusedKey;
        verify(second !== first && second >= 0);
        compare(keys.focusedName, "playground.key." + second);
        verify(item(keys, "focusRing").visible);
        compare(item(keys, "focusRing").parent.x, keys.keyRect(second).x);
        keyClick(Qt.Key_Backtab);
        compare(keys.focusedKey, first);
        const mark = TestEnv.log.length;
        keyClick(Qt.Key_Return);
        TestEnv.advance(0.2);
        keyClick(Qt.Key_Space);
        compare(loggedSince(mark, ["key " + first + " down"]).length, 2);
    }
}
