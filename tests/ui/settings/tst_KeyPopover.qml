import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

EditorTestCase {
    name: "KeyPopover"

    SignalSpy {
        id: editedSpy
        signalName: "edited"
    }

    function pad(editor: Item): var {
        return item(keyPopover(editor), "keyPopover.tonePad");
    }

    function handleCentre(editor: Item): point {
        const handle = item(pad(editor), "tonePad.handle");
        return Qt.point(handle.x + handle.width / 2, handle.y + handle.height / 2);
    }

    function test_aKeyWithoutSettingsShowsTheGlobalOnes() {
        const editor = makeEditor({settings: {profileID: "novelkeys-cream"}});
        openOn(editor, 12);
        const content = keyPopover(editor);
        compare(item(content, "keyPopover.title").text, "Q");
        compare(item(content, "keyPopover.kind").text, "Letter key");
        compare(item(content, "keyPopover.picker").selection, "novelkeys-cream");
        compare(handleCentre(editor), Qt.point(pad(editor).width / 2, pad(editor).height / 2));
        compare(item(content, "keyPopover.percent").text, "100%");
        verify(!item(content, "keyPopover.reset").enabled);
        verify(item(content, "keyPopover.applyToLetters").visible);
        compare(pad(editor).Accessible.name, " tone");
        compare(pad(editor).Accessible.description, "Brightness 50 percent, depth 50 percent");
        compare(popover(editor).width, 234);
        compare(content.width, 202);
    }

    function test_aPickCommitsThenPlays_data() {
        return [
            {tag: "another switch", id: "novelkeys-cream", stored: true},
            {tag: "the global switch", id: "keychron-k2-max-red", stored: false},
        ];
    }

    function test_aPickCommitsThenPlays(data) {
        const editor = makeEditor({});
        openOn(editor, 12);
        const picker = item(keyPopover(editor), "keyPopover.picker");
        for (let round = 0; round < 2; ++round) {
            mouseClick(item(picker, "picker.button"));
            tryVerify(() => picker.popup.opened);
            picker.list.positionViewAtIndex(picker.rows.indexOf(data.id), ListView.Center);
            waitForRendering(picker.list);
            const row = TestEnv.shownItems(picker.list.contentItem, "picker.row." + data.id)[0];
            verify(row);
            const mark = TestEnv.log.length;
            mouseClick(row);
            const lines = loggedSince(mark, ["update", "key "]);
            compare(lines.length, 2, lines);
            compare(lines[0], "update");
            verify(/^key 12 down preview \d+ own$/.test(lines[1]), lines[1]);
            tryVerify(() => !picker.popup.visible);
            // The pick in the nested list leaves the key's panel open.
            verify(popover(editor).opened);
            compare(keyPopover(editor).model.hasEntry, data.stored);
            compare(picker.selection, data.id);
            TestEnv.advance(0.2);
        }
    }

    function test_volumeCommitsEveryMoveWithoutPlaying() {
        const editor = makeEditor({});
        openOn(editor, 12);
        const slider = item(keyPopover(editor), "keyPopover.volume");
        editedSpy.target = slider;
        editedSpy.clear();
        TestEnv.advance(0.2);
        const mark = TestEnv.log.length;
        const y = slider.height / 2;
        mousePress(slider, slider.width - 2, y);
        for (let step = 1; step <= 5; ++step)
            mouseMove(slider, slider.width - 2 - step * 8, y);
        mouseRelease(slider, slider.width - 42, y);
        verify(editedSpy.count >= 5, editedSpy.count);
        compare(loggedSince(mark, ["update"]).length, editedSpy.count);
        compare(loggedSince(mark, ["key "]), []);
        verify(keyPopover(editor).model.volume < 1);
        compare(item(keyPopover(editor), "keyPopover.percent").text, keyPopover(editor).model.percent);
        verify(keyPopover(editor).model.hasEntry);
    }

    function test_applyToAllLettersIsForLettersOnly_data() {
        return [{tag: "return", code: 36}, {tag: "space", code: 49}];
    }

    function test_applyToAllLettersIsForLettersOnly(data) {
        const editor = makeEditor({});
        openOn(editor, data.code);
        verify(!item(keyPopover(editor), "keyPopover.applyToLetters").visible);
    }

    function test_aNeutralLetterClearsTheLetters() {
        const letters = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 31, 32, 34, 35, 37, 38, 40, 45, 46];
        const perKey = {"36": {tone: {x: 0.3, y: 0.5}, volume: 1}};
        for (const code of letters)
            perKey[String(code)] = {tone: {x: 0.5, y: 0.5}, volume: 0.4};
        const editor = makeEditor({settings: {perKey: perKey}});
        compare(editor.state.settings.editedKeys.length, 26);
        openOn(editor, 12);
        const mark = TestEnv.log.length;
        mouseClick(item(keyPopover(editor), "keyPopover.applyToLetters"));
        compare(loggedSince(mark, ["update", "key "]), ["update"]);
        compare(editor.state.settings.editedKeys, [36]);
    }

    function test_aDragWritesEveryMoveAndPlaysOnce() {
        const editor = makeEditor({});
        openOn(editor, 12);
        TestEnv.advance(0.2);
        const target = pad(editor);
        const mark = TestEnv.log.length;
        mousePress(target, 40, 150);
        for (let step = 1; step <= 5; ++step)
            mouseMove(target, 40 + step * 20, 150 - step * 10);
        compare(loggedSince(mark, ["key "]), []);
        mouseRelease(target, 140, 100);
        compare(loggedSince(mark, ["update"]).length, 6);
        const keys = loggedSince(mark, ["key "]);
        compare(keys.length, 1, keys);
        verify(/^key 12 down preview \d+ own$/.test(keys[0]), keys[0]);
        // The pointer lands on whole window pixels; the pad need not.
        const centre = handleCentre(editor);
        fuzzyCompare(centre.x, 140, 1);
        fuzzyCompare(centre.y, 100, 1);
        // The next key plays the tone the handle shows.
        const tone = TestEnv.engineSettings().perKey["12"].tone;
        compare(Qt.point(tone.x, tone.y), Qt.point(keyPopover(editor).model.toneX, keyPopover(editor).model.toneY));
        compare(centre, TonePadMath.handleCentre(pad(editor).width, pad(editor).height, tone.x, tone.y));
    }

    function test_aClickWritesOnceAndPlaysOnce() {
        const editor = makeEditor({});
        openOn(editor, 12);
        TestEnv.advance(0.2);
        const mark = TestEnv.log.length;
        mouseClick(pad(editor), 10, pad(editor).height - 10);
        compare(loggedSince(mark, ["update"]).length, 1);
        compare(loggedSince(mark, ["key "]).length, 1);
        compare(keyPopover(editor).model.toneX, 0);
        compare(keyPopover(editor).model.toneY, 1);
        compare(handleCentre(editor), Qt.point(10, pad(editor).height - 10));
    }

    function test_arrowsActOnlyWithFocus() {
        const editor = makeEditor({});
        openOn(editor, 12);
        TestEnv.advance(0.2);
        const target = pad(editor);
        verify(!target.activeFocus);
        let mark = TestEnv.log.length;
        keyClick(Qt.Key_Up);
        compare(loggedSince(mark, ["update", "key "]), []);

        target.forceActiveFocus();
        const steps = [
            {key: Qt.Key_Up, x: 0.5, y: 0.45},
            {key: Qt.Key_Right, x: 0.55, y: 0.45},
            {key: Qt.Key_Down, x: 0.55, y: 0.5},
            {key: Qt.Key_Left, x: 0.5, y: 0.5},
        ];
        for (const step of steps) {
            mark = TestEnv.log.length;
            keyClick(step.key);
            compare(loggedSince(mark, ["update"]).length, 1);
            compare(loggedSince(mark, ["key 12 down"]).length, 1);
            fuzzyCompare(keyPopover(editor).model.toneX, step.x, 1e-12);
            fuzzyCompare(keyPopover(editor).model.toneY, step.y, 1e-12);
            TestEnv.advance(0.2);
        }
        // Other keys pass by: Escape still reaches the popup.
        keyClick(Qt.Key_Escape);
        tryVerify(() => !popover(editor).visible);
    }

    function test_accessibilityIncrementsFollowTheTable() {
        const editor = makeEditor({settings: {perKey: {"12": {tone: {x: 0.75, y: 0.5}, volume: 1}}}});
        openOn(editor, 12);
        const target = pad(editor);
        const expected = [0.85, 0.95, 1];
        for (const x of expected) {
            const mark = TestEnv.log.length;
            target.Accessible.increaseAction();
            fuzzyCompare(keyPopover(editor).model.toneX, x, 1e-12);
            compare(loggedSince(mark, ["update"]).length, 1);
            compare(loggedSince(mark, ["key 12 down"]).length, 1);
            TestEnv.advance(0.2);
        }
        compare(keyPopover(editor).model.toneX, 1);
        compare(target.Accessible.description, "Brightness 100 percent, depth 50 percent");
        target.Accessible.decreaseAction();
        fuzzyCompare(keyPopover(editor).model.toneX, 0.9, 1e-12);
    }

    // The panel leaves its key in sight, below it where there is room, else beside it, with its
    // arrow across from the key; its pad names its axes as the playground's pad does.
    function test_thePanelLeavesItsKeyInSight_data() {
        return [
            {tag: "room below", top: 20, code: 12, side: "below"},
            {tag: "the space bar with room below", top: 20, code: 49, side: "below"},
            {tag: "no room above or below", top: 250, code: 12, side: "right"},
            {tag: "no room above or below, at the right", top: 250, code: 24, side: "left"},
            {tag: "low in the window", top: 420, code: 12, side: "above"},
        ];
    }

    function test_thePanelLeavesItsKeyInSight(data) {
        const editor = makeEditor({});
        editor.y = data.top;
        openOn(editor, data.code);
        const panel = popover(editor);
        compare(panel.place.side, data.side);
        const key = cap(editor, data.code).mapToItem(null, 0, 0, cap(editor, data.code).width,
                                                     cap(editor, data.code).height);
        const frame = panel.background.mapToItem(null, 0, 0, panel.width, panel.height);
        verify(key.x + key.width <= frame.x || frame.x + frame.width <= key.x
               || key.y + key.height <= frame.y || frame.y + frame.height <= key.y,
               JSON.stringify([key, frame]));
        verify(frame.y >= 0 && frame.y + frame.height <= editor.Window.height, JSON.stringify(frame));
        const tip = panel.background.mapToItem(null, panel.place.arrowX, panel.place.arrowY);
        if (data.side === "below" || data.side === "above")
            verify(tip.x > key.x && tip.x < key.x + key.width, JSON.stringify([tip, key]));
        else
            verify(tip.y > key.y && tip.y < key.y + key.height, JSON.stringify([tip, key]));

        const words = [];
        const collect = (node) => {
            const children = node.children ?? [];
            for (let i = 0; i < children.length; ++i) {
                if (typeof children[i].text === "string" && children[i].visible)
                    words.push(children[i].text);
                collect(children[i]);
            }
        };
        collect(keyPopover(editor));
        for (const word of ["CRISP & LIGHT", "WARM", "BRIGHT", "DEEP & THOCKY"])
            verify(words.includes(word), word);
    }

    function test_everyTabStopDrawsItsRing() {
        const editor = makeEditor({});
        openOn(editor, 12);
        const stops = TestEnv.tabStops(keyPopover(editor));
        const names = stops.map((stop) => stop.name);
        for (const name of ["picker.button", "keyPopover.tonePad", "slider", "keyPopover.applyToLetters"])
            verify(names.indexOf(name) >= 0, name + " in " + names);
        for (const stop of stops)
            verify(stop.ring, stop.name + " shows no ring");
    }

    function test_escapeClosesTheInnermostPopupFirst() {
        const editor = makeEditor({});
        openOn(editor, 12);
        const picker = item(keyPopover(editor), "keyPopover.picker");
        mouseClick(item(picker, "picker.button"));
        tryVerify(() => picker.popup.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !picker.popup.visible);
        verify(popover(editor).opened, "the key's panel stays");
        keyClick(Qt.Key_Escape);
        tryVerify(() => !popover(editor).visible);
    }
}
