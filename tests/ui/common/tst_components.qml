import QtQuick
import QtQuick.Layouts
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

Item {
    id: root

    width: 760
    height: 620

    Component {
        id: assetImage
        AssetImage {}
    }
    Component {
        id: brandIcon
        BrandIcon {}
    }
    Component {
        id: keyGlyph
        KeyGlyph {}
    }
    Component {
        id: switchBadge
        SwitchBadge {}
    }
    Component {
        id: symbolIcon
        SymbolIcon {}
    }
    Component {
        id: listView
        PListView {
            width: 200
            height: 120
            model: 40
            delegate: Rectangle {
                required property int index
                width: 400
                height: 24
                color: index % 2 ? Style.surface : Style.raised
            }
        }
    }
    Component {
        id: scrollView
        PScrollView {
            width: 200
            height: 120
            Column {
                Repeater {
                    model: 30
                    Rectangle {
                        width: 400
                        height: 24
                        color: Style.surface
                    }
                }
            }
        }
    }
    Component {
        id: boundSwitch
        PSwitch {}
    }
    Component {
        id: boundSlider
        PSlider {
            width: 200
        }
    }
    Component {
        id: bareMenuButton
        MenuButton {
            text: "Headphones"
        }
    }
    // As a settings row hosts one: a title, a filler, and the button at the row's end.
    Component {
        id: rowMenuButton
        RowLayout {
            readonly property MenuButton button: hosted
            width: 400
            Text {
                text: "Treat this output as"
            }
            Item {
                Layout.fillWidth: true
            }
            MenuButton {
                id: hosted
                text: "Headphones"
            }
        }
    }
    // Each kind of control that carries a tooltip, at a size the pointer can rest on.
    Component {
        id: tipButton
        PAbstractButton {
            width: 80
            height: 30
        }
    }
    Component {
        id: tipPushButton
        PButton {
            text: "Preview"
        }
    }
    Component {
        id: tipSwitch
        PSwitch {}
    }
    Component {
        id: tipMenuButton
        MenuButton {
            text: "Headphones"
        }
    }
    QtObject {
        id: model
        property bool on: false
        property real level: 0.2
    }

    TestCase {
        id: test
        name: "Components"
        when: windowShown

        function init() {
            failOnWarning(/.*/);
        }

        function test_assetImageFitsStretchesAndHides() {
            const folder = TestEnv.folder("a #b%20c");
            verify(TestEnv.writeImage(folder, "wide.png", 200, 100, "red"));
            const fit = createTemporaryObject(assetImage, root, {width: 100, height: 100, resources: folder, name: "wide.png"});
            tryCompare(fit, "status", Image.Ready);
            verify(fit.visible);
            compare(fit.paintedWidth, 100);
            compare(fit.paintedHeight, 50);
            // Centred: red from y 25 to 75 only. grabImage crops the window in logical pixels, so
            // pixels are sampled at scale 1 only.
            const sample = TestEnv.scaleFactor === 1;
            const fitted = grabImage(fit);
            const red = (image, x, y) => Qt.colorEqual(image.pixel(x, y), "red");
            verify(!sample || (!red(fitted, 50, 20) && red(fitted, 50, 30) && red(fitted, 50, 70) && !red(fitted, 50, 80)));

            const stretched = createTemporaryObject(assetImage, root, {width: 100, height: 100, resources: folder, name: "wide.png", stretch: true});
            tryCompare(stretched, "status", Image.Ready);
            compare(stretched.paintedHeight, 100);
            verify(!sample || red(grabImage(stretched), 50, 5));

            const missing = createTemporaryObject(assetImage, root, {resources: folder, name: "missing.png"});
            tryVerify(() => missing.status !== Image.Loading);
            verify(!missing.visible);
            compare(missing.implicitWidth, 0);
            compare(missing.implicitHeight, 0);
        }

        function test_brandIconReadsTheBrandFolderBesideTheResources() {
            const base = TestEnv.folder("app");
            const brand = TestEnv.folder("app/Brand");
            verify(TestEnv.writeImage(brand, "PlinkhavenIcon.png", 64, 64, "blue"));
            const icon = createTemporaryObject(brandIcon, root, {width: 32, height: 32, resources: base + "/Original"});
            const image = findChild(icon, "brandImage");
            tryCompare(image, "status", Image.Ready);
            verify(image.source.toString().endsWith("/app/Brand/PlinkhavenIcon.png"), image.source);
            compare(icon.Accessible.name, "Plinkhaven");
        }

        function test_keyGlyphShowsASymbolOrText_data() {
            return [
                {tag: "return", code: 36, symbol: "return", text: ""},
                {tag: "escape", code: 53, symbol: "", text: "esc"},
                {tag: "space", code: 49, symbol: "", text: ""},
                {tag: "outside the map", code: 52, symbol: "", text: "Key 52"},
            ];
        }

        function test_keyGlyphShowsASymbolOrText(data) {
            const glyph = createTemporaryObject(keyGlyph, root, {code: data.code, size: 12});
            const symbol = findChild(glyph, "keySymbol");
            const label = findChild(glyph, "keyText");
            compare(symbol.visible, data.symbol !== "");
            compare(label.visible, data.symbol === "");
            if (data.symbol !== "") {
                compare(symbol.name, "return");
                tryCompare(symbol, "status", Image.Ready);
            } else {
                compare(label.text, data.text);
                compare(label.font.weight, Font.Medium);
            }
        }

        function test_switchBadgeKeepsItsRadiusAndReadsItsColour() {
            const small = createTemporaryObject(switchBadge, root, {size: 10, profileColor: "C6A0EE"});
            compare(small.width, 10);
            compare(findChild(small, "badgeFill").radius, 3);
            compare(findChild(small, "badgePlus").font.pixelSize, 8);

            const unreadable = createTemporaryObject(switchBadge, root, {size: 40, profileColor: "0xC6A0EE"});
            verify(TestEnv.scaleFactor !== 1 || Qt.colorEqual(grabImage(unreadable).pixel(4, 20), "white"));
        }

        function test_scrollViewsNeverMoveSideways() {
            for (const component of [listView, scrollView]) {
                const view = createTemporaryObject(component, root);
                const flickable = component === listView ? view : view.contentItem;
                mouseDrag(view, 150, 60, -120, 0);
                compare(flickable.contentX, 0);
            }
        }

        function test_scrollBarShowsOnlyWhileMoving() {
            const view = createTemporaryObject(listView, root);
            const bar = findChild(view, "verticalBar");
            verify(!bar.shown);
            view.flick(0, -1500);
            tryVerify(() => bar.shown);
            tryVerify(() => !view.moving, 5000);
            tryVerify(() => !bar.shown, 5000);
        }

        function test_switchFollowsItsValueAfterUserInput() {
            const toggle = createTemporaryObject(boundSwitch, root, {value: Qt.binding(() => model.on)});
            let edits = [];
            toggle.edited.connect(v => edits.push(v));
            mouseClick(toggle);
            compare(edits, [true]);
            // The value's owner did not take the edit: the switch shows the value.
            compare(toggle.checked, false);
            model.on = true;
            compare(toggle.checked, true);
            model.on = false;
            compare(toggle.checked, false);
        }

        function test_sliderFollowsItsValueAfterUserInput() {
            const slider = createTemporaryObject(boundSlider, root, {value: Qt.binding(() => model.level)});
            const inner = findChild(slider, "slider");
            let edits = [];
            slider.edited.connect(v => edits.push(v));
            mouseClick(inner, inner.width * 0.9, inner.height / 2);
            verify(edits.length > 0);
            verify(edits.every(v => v > 0.8), edits);
            compare(inner.value, 0.2);
            model.level = 0.6;
            compare(inner.value, 0.6);
        }

        function test_menuButtonShowsItsWholeChoiceWhereverItIsPut() {
            for (const button of [createTemporaryObject(bareMenuButton, root),
                                  createTemporaryObject(rowMenuButton, root).button]) {
                const label = findChild(button, "menuButton.label");
                waitForRendering(button);
                verify(label.implicitWidth > 40);
                verify(label.width >= label.implicitWidth, label.width + " for " + label.implicitWidth);
                verify(!label.truncated);
            }
            // Given less than it needs, it elides the choice and keeps the chevron.
            const narrow = createTemporaryObject(bareMenuButton, root, {width: 60});
            const label = findChild(narrow, "menuButton.label");
            waitForRendering(narrow);
            verify(label.width > 0 && label.width < label.implicitWidth);
            verify(label.truncated);
        }

        function test_aTooltipIsMadeOnlyWhileThePointerRests_data() {
            return [
                {tag: "button", control: tipButton},
                {tag: "push button", control: tipPushButton},
                {tag: "switch", control: tipSwitch},
                {tag: "menu button", control: tipMenuButton},
            ];
        }

        function test_aTooltipIsMadeOnlyWhileThePointerRests(data) {
            const control = createTemporaryObject(data.control, root, {x: 100, y: 100, toolTip: "Help"});
            const silent = createTemporaryObject(data.control, root, {x: 100, y: 300});
            waitForRendering(control);
            compare(findChild(control, "toolTip"), null, "no tooltip before the pointer comes");
            mouseMove(silent, silent.width / 2, silent.height / 2);
            tryVerify(() => silent.hovered);
            compare(findChild(silent, "toolTip"), null, "none for a control without a text");
            mouseMove(control, control.width / 2, control.height / 2);
            tryVerify(() => findChild(control, "toolTip")?.opened ?? false, 2000, "shown after a rest");
            const tip = findChild(control, "toolTip");
            compare(tip.text, "Help");
            compare(tip.parent, control, "placed at its control");
            mouseMove(root, 10, 10);
            tryVerify(() => findChild(control, "toolTip") === null, 2000, "gone with the pointer");
        }

        function test_symbolsRenderAtTheDevicePixelRatio() {
            const icon = createTemporaryObject(symbolIcon, root, {name: "gearshape", size: 50});
            compare(icon.width, 60);
            tryCompare(icon, "status", Image.Ready);
            compare(TestEnv.symbolRequest(), Qt.size(60 * TestEnv.scaleFactor, 60 * TestEnv.scaleFactor));
        }
    }
}

