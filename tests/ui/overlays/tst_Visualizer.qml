import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

TestCase {
    id: test

    property Component viewComponent: Component {
        ActiveVisualizer {}
    }
    property Component keyboardComponent: Component {
        KeyboardVisual {
            resources: TestEnv.resources
        }
    }
    property Component themeSheet: Component {
        Grid {
            columns: 3
            spacing: 12
            padding: 12
            Repeater {
                model: ["Midnight", "Pindle", "Neon", "Sakura", "Ocean", "Lavender", "Sunset", "Arctic", "Matcha",
                    "Retro", "Coral", "Copper", "Crimson", "Glass Dark", "Glass Clear"]
                KeyboardVisual {
                    required property string modelData
                    theme: modelData
                    held: [0, 49, 126]
                    resources: TestEnv.resources
                }
            }
        }
    }

    function init() {
        failOnWarning(/.*/);
    }

    function makeView(settings: var): ActiveVisualizer {
        const view = createTemporaryObject(viewComponent, test, {state: TestEnv.makeState({settings: settings})});
        verify(view);
        view.width = Qt.binding(() => view.implicitWidth);
        view.height = Qt.binding(() => view.implicitHeight);
        waitForRendering(view);
        return view;
    }

    function item(root: Item, name: string): var {
        const found = findChild(root, name);
        verify(found, name);
        return found;
    }

    function type(codes: var) {
        for (const code of codes) {
            TestEnv.key(code, true);
            TestEnv.key(code, false);
        }
    }

    function test_badgesInARowOrAColumn_data() {
        return [{tag: "row", direction: "row", across: true}, {tag: "column", direction: "column", across: false}];
    }

    function test_badgesInARowOrAColumn(data) {
        const view = makeView({showVisualizer: true, visualizerMode: "keystrokes", direction: data.direction});
        type([0, 1, 2]);
        waitForRendering(view);
        const badges = item(view, "visualizer.keystrokes");
        const first = badges.badgeRect(0);
        const third = badges.badgeRect(2);
        compare(first.width, 52);
        compare(first.height, 52);
        if (data.across) {
            compare(third.y, first.y);
            compare(third.x - first.x, 2 * 57);
            compare(badges.width, 3 * 57 - 5);
            compare(view.implicitWidth, 3 * 57 + 24);
        } else {
            compare(third.x, first.x);
            compare(third.y - first.y, 2 * 57);
            compare(badges.height, 3 * 57 - 5);
            compare(view.implicitHeight, 3 * 57 + 24);
        }
    }

    // The picture of badge `index` as the view draws it (a grab draws the scene afresh), every
    // third pixel.
    function badgeImage(view: ActiveVisualizer, index: int): string {
        const badges = item(view, "visualizer.keystrokes");
        const rect = badges.badgeRect(index);
        const origin = badges.mapToItem(view, rect.x, rect.y);
        const whole = grabImage(view);
        const pixels = [];
        for (let y = 0; y < rect.height; y += 3) {
            for (let x = 0; x < rect.width; x += 3)
                pixels.push(String(whole.pixel(origin.x + x, origin.y + y)));
        }
        return pixels.join(" ");
    }

    function test_heldBadgeShowsThePressedCapAndSpaceItsOwnMark() {
        const view = makeView({showVisualizer: true, visualizerMode: "keystrokes", direction: "row"});
        type([0]);
        const a = badgeImage(view, 0);
        TestEnv.key(49, true);
        const held = badgeImage(view, 1);
        compare(badgeImage(view, 0), a, "a key down leaves the other badges as they were");
        TestEnv.key(49, false);
        const up = badgeImage(view, 1);
        verify(held !== up, "the held key shows the pressed cap");
        compare(badgeImage(view, 0), a);
        // Let go, it is drawn where and as a space typed and let go at once is.
        const typed = makeView({showVisualizer: true, visualizerMode: "keystrokes", direction: "row"});
        typed.x = 200;
        type([0, 49]);
        compare(badgeImage(typed, 1), up);
        const badges = item(view, "visualizer.keystrokes");
        compare(badges.label(1), "Space");
    }

    function test_typedCharactersAreMaskedButShortcutsAndOtherKeysShow() {
        const view = makeView({showVisualizer: true, visualizerMode: "keystrokes", direction: "row"});
        type([0]);
        TestEnv.key(55, true);
        type([8]);
        TestEnv.key(55, false);
        type([49]);
        const badges = item(view, "visualizer.keystrokes");
        compare(badges.label(0), "•");
        verify(badges.label(1) !== "•");
        compare(badges.label(2), "C");
        compare(badges.label(3), "Space");
        compare(badges.Accessible.name, ["•", badges.label(1), "C", "Space"].join(", "));
    }

    function test_aKeyMakesNoItem() {
        const view = makeView({showVisualizer: true, visualizerMode: "keystrokes", direction: "row"});
        const badges = item(view, "visualizer.keystrokes");
        type([0, 1, 2, 3, 4, 5, 6, 7, 8]);
        TestEnv.key(49, true);
        waitForRendering(view);
        compare(badges.children.length, 0);
        compare(badges.label(7), "Space");
        compare(badges.label(8), "", "eight badges at most");
        TestEnv.key(49, false);
    }

    function test_scaleTwoDoublesTheKeyboard() {
        const view = makeView({showVisualizer: true, scale: 2});
        compare(view.implicitWidth, 856);
        compare(view.implicitHeight, 398);
        view.presentationScale = 1.5;
        compare(view.implicitWidth, 642);
    }

    function test_comboUsesItsColourOrTheDefault() {
        const view = makeView({showVisualizer: true, visualizerMode: "combo", comboTheme: "Grape"});
        type([0, 1, 2]);
        const glyph = item(view, "visualizer.combo");
        compare(glyph.count, 3);
        compare(glyph.color, Qt.color("#BE92F0"));
        compare(glyph.Accessible.name, "Combo 3");
        view.state.settings.comboTheme = "nope";
        compare(glyph.color, Qt.color("#FF991D"));
    }

    function test_heldKeysGlowOnlyOnTheirCaps() {
        const board = createTemporaryObject(keyboardComponent, test, {theme: "Neon"});
        waitForRendering(board);
        const keys = item(board, "visualizer.keys");
        const idle = grabImage(board);
        board.held = [0, 126];
        waitForRendering(board);
        const lit = grabImage(board);
        const a = keys.capRect(0);
        const up = keys.capRect(126);
        const down = keys.capRect(125);
        const s = keys.capRect(1);
        // The glow colour shows on A and on the upper arrow only.
        verify(lit.pixel(a.x + a.width / 2, a.y + 3) !== idle.pixel(a.x + a.width / 2, a.y + 3));
        verify(lit.pixel(up.x + up.width / 2, up.y + 2) !== idle.pixel(up.x + up.width / 2, up.y + 2));
        compare(lit.pixel(down.x + 2, down.y + down.height - 2), idle.pixel(down.x + 2, down.y + down.height - 2));
        compare(lit.pixel(s.x + s.width - 3, s.y + s.height / 2 + 8), idle.pixel(s.x + s.width - 3, s.y + s.height / 2 + 8));
        const glow = lit.pixel(a.x + 2, a.y + 2);
        verify(glow.g > 0.6 && glow.r < 0.5, "Neon's glow is green: " + glow);
    }

    function test_unknownThemeDrawsAsMidnight() {
        const named = createTemporaryObject(keyboardComponent, test, {theme: "Midnight", held: [0]});
        const unknown = createTemporaryObject(keyboardComponent, test, {theme: "midnight", held: [0], x: 420});
        waitForRendering(unknown);
        verify(grabImage(named).equals(grabImage(unknown)));
        compare(unknown.color, named.color);
    }

    function test_screenshots() {
        const keyboard = makeView({showVisualizer: true, theme: "Midnight"});
        for (const code of [0, 49, 126])
            TestEnv.key(code, true);
        waitForRendering(keyboard);
        TestEnv.shot(keyboard, "visualizer-keyboard");
        keyboard.destroy();

        for (const direction of ["row", "column"]) {
            const view = makeView({showVisualizer: true, visualizerMode: "keystrokes", direction: direction});
            // Typed letters are masked while password fields cannot be recognised; a shortcut's are not.
            type([4, 14, 37]);
            TestEnv.key(55, true);
            type([8]);
            TestEnv.key(55, false);
            type([49, 47]);
            TestEnv.key(18, true);
            waitForRendering(view);
            TestEnv.shot(view, "visualizer-keystrokes-" + direction);
            view.destroy();
        }

        const combo = makeView({showVisualizer: true, visualizerMode: "combo", comboTheme: "Pindle"});
        type([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12]);
        waitForRendering(combo);
        compare(item(combo, "visualizer.combo").count, 12);
        TestEnv.shot(combo, "visualizer-combo");
        combo.destroy();

        const sheet = createTemporaryObject(themeSheet, test);
        waitForRendering(sheet);
        TestEnv.shot(sheet, "visualizer-themes");
    }

    width: 1400
    height: 1100
    visible: true
    when: windowShown
}
