import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

// Under the software renderer, which has no 3-D, the model view shows the switch's still picture
// with its stem in the profile's stem colour, loads no model (a load would log, and any log line
// fails the test) and dips the picture's stem on each pulse unless motion is reduced.
TestCase {
    id: test
    name: "ModelView"

    width: 3 * 190 + 3 * 56
    height: 170
    visible: true
    when: windowShown

    property Component viewComponent: Component {
        ModelView {
            width: 190
            height: 170
            resources: TestEnv.resources
            kind: "switch"
            pulse: 0
            highRefresh: false
        }
    }

    // The three profiles at the notch's size and then at the playground's, side by side.
    property Component sheetComponent: Component {
        Rectangle {
            width: 3 * 190 + 3 * 56
            height: 170
            color: "black"

            Row {
                Repeater {
                    model: [
                        {id: "akko-clicky-pink", width: 190, height: 170},
                        {id: "kailh-box-navy", width: 190, height: 170},
                        {id: "gateron-turquoise-tealios", width: 190, height: 170},
                        {id: "akko-clicky-pink", width: 56, height: 54},
                        {id: "kailh-box-navy", width: 56, height: 54},
                        {id: "gateron-turquoise-tealios", width: 56, height: 54},
                    ]
                    delegate: ModelView {
                        required property var modelData
                        width: modelData.width
                        height: modelData.height
                        resources: TestEnv.resources
                        kind: "switch"
                        profileID: modelData.id
                        pulse: 0
                        highRefresh: false
                    }
                }
            }
        }
    }

    function init() {
        failOnWarning(/.*/);
    }

    // Pixels near the colour `rgb` (0–1) as lighting leaves it (the same hue, clearly coloured), and
    // the pixels on the image's edges that are not black.
    function tinted(image: var, rgb: var): var {
        const want = Qt.rgba(rgb[0], rgb[1], rgb[2], 1);
        const found = {count: 0, top: -1, edge: 0};
        for (let y = 0; y < image.height; ++y) {
            for (let x = 0; x < image.width; ++x) {
                const c = image.pixel(x, y);
                if (c.r + c.g + c.b > 0.05 && (x === 0 || y === 0 || x === image.width - 1 || y === image.height - 1))
                    ++found.edge;
                if (c.hslSaturation < 0.3 || c.hslLightness < 0.08)
                    continue;
                const apart = Math.abs(c.hslHue - want.hslHue);
                if (Math.min(apart, 1 - apart) > 0.04)
                    continue;
                if (found.top < 0)
                    found.top = y;
                ++found.count;
            }
        }
        return found;
    }

    function test_softwareShowsThePictureAndLoadsNoModel() {
        const view = createTemporaryObject(viewComponent, test, {profileID: "akko-clicky-pink"});
        verify(view);
        waitForRendering(view);
        verify(view.software);
        const picture = findChild(view, "modelView.picture");
        verify(picture.active && picture.item && picture.item.ready);
        verify(!findChild(view, "modelView.scene").active);
        verify(tinted(grabImage(view), [0.93, 0.45, 0.62]).count > 400);

        // An id outside the table takes the fallback profile's red; pink is gone.
        view.profileID = "no-such-switch";
        waitForRendering(view);
        const image = grabImage(view);
        const red = tinted(image, [0.78, 0.28, 0.28]).count;
        verify(red > 400, red);
        verify(tinted(image, [0.93, 0.45, 0.62]).count < red / 50);
    }

    function test_eachProfileShowsWholeInItsStemColourAtBothSizes() {
        const sheet = createTemporaryObject(sheetComponent, test);
        verify(sheet);
        waitForRendering(sheet);
        const colours = {"akko-clicky-pink": [0.93, 0.45, 0.62], "kailh-box-navy": [0.15, 0.25, 0.55],
                         "gateron-turquoise-tealios": [0.25, 0.75, 0.7]};
        const views = TestEnv.shownItems(sheet, "");
        let checked = 0;
        for (const view of views) {
            if (view.profileID === undefined || !view.software)
                continue;
            verify(findChild(view, "modelView.picture").item.ready);
            ++checked;
            // grabImage crops a scaled window by logical coordinates: pixels are checked at a scale of 1.
            if (Screen.devicePixelRatio > 1)
                continue;
            const found = tinted(grabImage(view), colours[view.profileID]);
            const tag = view.profileID + " at " + view.width + " × " + view.height;
            verify(found.count > view.width * view.height / 100, tag + ": " + found.count);
            compare(found.edge, 0, tag + ": the switch is drawn whole, clear of the view's edges");
        }
        compare(checked, 6);
        // For scripts/screenshots.sh; a run at a scale factor of 2 draws the sharper pictures.
        TestEnv.shot(sheet, Screen.devicePixelRatio > 1 ? "switch-picture-2x" : "switch-picture");
    }

    function test_aPulseDipsThePicturesStemUnlessMotionIsReduced() {
        const view = createTemporaryObject(viewComponent, test, {profileID: "akko-clicky-pink"});
        verify(view);
        waitForRendering(view);
        const press = findChild(view, "modelView.press");
        const picture = findChild(view, "modelView.picture").item;
        const pressed = createTemporaryObject(pressedSpy, test, {target: view.switchScene});
        const rest = tinted(grabImage(view), [0.93, 0.45, 0.62]);
        // The layers are drawn once at the view's size; a press only moves the stem's.
        const drawn = picture.layersDrawn();
        verify(drawn > 0);

        // The picture moves its stem by whole device pixels; no animation keeps the window drawing.
        view.pulse = 1;
        compare(pressed.count, 1);
        verify(!press.running);
        tryVerify(() => picture.stemOffset.y >= 1);
        const offset = picture.stemOffset.y;
        const down = tinted(grabImage(view), [0.93, 0.45, 0.62]);
        verify(down.top > rest.top, "the stem dips: " + rest.top + " → " + down.top);
        // grabImage crops a scaled window by logical coordinates: pixels are checked at a scale of 1.
        if (Screen.devicePixelRatio === 1)
            compare(down.top - rest.top, offset, "the stem is drawn where the dip has it");
        tryVerify(() => picture.stemOffset.y === 0);
        waitForRendering(view);
        compare(tinted(grabImage(view), [0.93, 0.45, 0.62]).top, rest.top);
        compare(picture.layersDrawn(), drawn);

        view.switchScene.reducedMotion = true;
        view.pulse = 2;
        compare(pressed.count, 1);
        verify(!press.running);
        compare(view.depth, 0);
    }

    property Component pressedSpy: Component {
        SignalSpy {
            signalName: "pressed"
        }
    }
}
