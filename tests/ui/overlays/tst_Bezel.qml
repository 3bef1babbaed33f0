import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

TestCase {
    id: test

    // The glow over black, so its brightness shows how much of it there is.
    property Component stripComponent: Component {
        Rectangle {
            property alias bezel: item

            width: 1280
            height: 70
            color: "black"

            BezelItem {
                id: item
                anchors.fill: parent
                theme: "Neon"
            }
        }
    }
    property Component viewComponent: Component {
        BezelView {}
    }

    readonly property int kEscape: 53
    readonly property int kOutsideTheMap: 999

    function init() {
        failOnWarning(/.*/);
    }

    function strip(properties: var): var {
        const made = createTemporaryObject(stripComponent, test);
        verify(made);
        for (const name in properties)
            made.bezel[name] = properties[name];
        waitForRendering(made);
        return made;
    }

    // The green of Neon's glow along one row.
    function greens(image: var, y: int): var {
        const row = [];
        for (let x = 0; x < 1280; ++x)
            row.push(image.pixel(x, y).g);
        return row;
    }

    // The strip drawn with these properties, grabbed, and gone again, so the next one is seen alone.
    function glowImage(properties: var): var {
        const made = strip(properties);
        const image = grabImage(made);
        made.destroy();
        return image;
    }

    // The middle of the brightest place of each lit stretch of the row, left to right.
    function peaks(row: var): var {
        const found = [];
        let first = -1;
        let last = -1;
        for (let x = 0; x <= row.length; ++x) {
            const lit = x < row.length && row[x] > 0.1;
            if (lit && (first < 0 || row[x] > row[first]))
                first = last = x;
            else if (lit && row[x] === row[first])
                last = x;
            if (!lit && first >= 0) {
                found.push((first + last) / 2);
                first = -1;
            }
        }
        return found;
    }

    function near(value: real, expected: real, tolerance: real): bool {
        return Math.abs(value - expected) <= tolerance;
    }

    function test_eachHeldKeyGlowsAtItsPlaceElseTheLastKey() {
        const two = strip({held: [kEscape, kOutsideTheMap], lastKey: kOutsideTheMap});
        const twoPeaks = peaks(greens(grabImage(two), 69));
        compare(twoPeaks.length, 2, JSON.stringify(twoPeaks));
        verify(twoPeaks[0] < 160, "Escape glows at the left end: " + twoPeaks);
        verify(near(twoPeaks[1], 640, 2), "a key outside the map glows in the middle: " + twoPeaks);

        two.bezel.held = [];
        waitForRendering(two);
        const last = peaks(greens(grabImage(two), 69));
        compare(last.length, 1);
        verify(near(last[0], 640, 2), "only the last key glows: " + last);
    }

    function test_overlappingGlowsAddUp() {
        // Two codes outside the map glow at the same place.
        const single = glowImage({held: [kOutsideTheMap]}).pixel(640, 60).g;
        const both = glowImage({held: [kOutsideTheMap, kOutsideTheMap + 1]}).pixel(640, 60).g;
        verify(single > 0.2, "one glow: " + single);
        // Two translucent copies over each other: 1 − (1 − a)² of the colour.
        verify(near(both, 1 - (1 - single) * (1 - single), 0.03),
               "one " + single + ", two " + both);
    }

    function test_theGlowIsBrightestAtTheBottomEdge() {
        // Blurred with the ellipse's part below the strip, so the widest part does not fade.
        const image = glowImage({held: [kOutsideTheMap], blend: 1});
        const bottom = image.pixel(640, 69).g;
        verify(bottom >= image.pixel(640, 50).g && bottom >= image.pixel(640, 30).g, "bottom " + bottom);
    }

    function test_blendSpreadsTheGlow() {
        const sharp = glowImage({held: [kOutsideTheMap], blend: 0});
        const soft = glowImage({held: [kOutsideTheMap], blend: 1});
        // Beyond the ellipse's side only the blur reaches.
        verify(soft.pixel(640 + 150, 69).g > sharp.pixel(640 + 150, 69).g + 0.03);
        verify(sharp.pixel(640, 69).g > soft.pixel(640, 69).g);
    }

    function test_unknownThemeGlowsAsTheFirst() {
        const named = glowImage({held: [kOutsideTheMap], theme: "Midnight"});
        const unknown = glowImage({held: [kOutsideTheMap], theme: "midnight"});
        verify(named.equals(unknown));
        verify(!named.equals(glowImage({held: [kOutsideTheMap], theme: "Neon"})));
    }

    function test_viewFollowsTheState() {
        const view = createTemporaryObject(viewComponent, test, {
            state: TestEnv.makeState({settings: {theme: "Sakura", bezelBlend: 0.25}}),
            width: 1280,
            height: 70
        });
        verify(view);
        compare(view.theme, "Sakura");
        compare(view.blend, 0.25);
        TestEnv.key(kEscape, true);
        tryCompare(view, "held", [kEscape]);
        compare(view.lastKey, kEscape);
        TestEnv.key(kEscape, false);
        tryCompare(view, "held", []);
    }

    function test_screenshot() {
        // Two keys held far apart, as the strip shows along a 1280-wide screen.
        const shown = strip({held: [kEscape, 124], blend: 0.6});
        TestEnv.shot(shown, "bezel");
    }

    width: 1280
    height: 200
    visible: true
    name: "Bezel"
    when: windowShown
}
