import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

Item {
    id: root

    readonly property var symbolNames: [
        "sun.min", "sun.max", "rectangle.3.group", "magnifyingglass", "mic", "moon", "backward.fill",
        "playpause.fill", "forward.fill", "speaker.slash.fill", "speaker.wave.1.fill", "speaker.wave.3.fill",
        "delete.right", "delete.left", "arrow.right.to.line", "capslock", "return", "shift", "globe",
        "control", "option", "command", "arrowtriangle.left.fill", "arrowtriangle.right.fill",
        "arrowtriangle.down.fill", "arrowtriangle.up.fill", "chevron.up.chevron.down", "checkmark", "xmark",
        "star", "star.fill", "waveform.path", "waveform", "arrow.up.right", "gearshape", "ellipsis", "sparkle",
        "menubar.rectangle", "power", "lock.shield", "checkmark.circle", "checkmark.circle.fill",
        "speaker.wave.2.fill"]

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
    QtObject {
        id: model
        property bool on: false
        property real level: 0.2
    }

    // The components sheet: every symbol, key legends, badges and controls.
    Rectangle {
        id: sheet
        width: 760
        height: 620
        color: Style.sidebar

        Column {
            x: 16
            y: 14
            spacing: 14

            Text {
                text: "Symbols"
                color: Style.muted
                font.family: Style.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Grid {
                columns: 11
                columnSpacing: 8
                rowSpacing: 6
                Repeater {
                    model: root.symbolNames
                    Column {
                        required property string modelData
                        required property int index
                        width: 58
                        spacing: 2
                        SymbolIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: parent.modelData
                            size: 18
                            color: parent.index % 4 === 3 ? Style.accent : Style.popoverText
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: parent.modelData
                            elide: Text.ElideMiddle
                            color: Style.secondaryText
                            font.family: Style.fontFamily
                            font.pixelSize: 8
                        }
                    }
                }
            }

            Text {
                text: "Key glyphs"
                color: Style.muted
                font.family: Style.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Flow {
                width: 728
                spacing: 6
                Repeater {
                    model: [53, 122, 120, 48, 57, 56, 59, 58, 55, 49, 36, 51, 0, 40, 18, 123, 126, 125, 124, 63, 52]
                    Item {
                        required property int modelData
                        width: Math.max(30, glyph.implicitWidth + 12)
                        height: 30
                        AssetImage {
                            anchors.fill: parent
                            stretch: true
                            resources: TestEnv.resources
                            name: "keycap-unpressed.png"
                        }
                        KeyGlyph {
                            id: glyph
                            anchors.centerIn: parent
                            anchors.verticalCenterOffset: -2
                            code: parent.modelData
                            size: 10
                            color: Style.popoverText
                        }
                    }
                }
            }

            Row {
                spacing: 24
                Column {
                    spacing: 8
                    Text {
                        text: "Switch badges"
                        color: Style.muted
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    Row {
                        spacing: 8
                        Repeater {
                            model: ["E05A4F", "3A7BD5", "8BC34A", "F2C94C", "9160BC", "2D2D2D", "not a colour"]
                            SwitchBadge {
                                required property string modelData
                                profileColor: modelData
                                size: 16
                            }
                        }
                    }
                    Row {
                        spacing: 8
                        Repeater {
                            model: [10, 12, 20, 28]
                            SwitchBadge {
                                required property int modelData
                                anchors.verticalCenter: parent.verticalCenter
                                profileColor: "C6A0EE"
                                size: modelData
                            }
                        }
                    }
                    Row {
                        spacing: 12
                        BrandIcon {
                            id: sheetBrand
                            width: 56
                            height: 56
                            resources: TestEnv.resources
                        }
                        AssetImage {
                            width: 40
                            height: 40
                            resources: TestEnv.resources
                            name: "keycap-unpressed.png"
                        }
                        AssetImage {
                            id: sheetPressed
                            width: 40
                            height: 40
                            resources: TestEnv.resources
                            name: "keycap-pressed.png"
                        }
                    }
                }

                Column {
                    spacing: 10
                    Text {
                        text: "Controls"
                        color: Style.muted
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    Row {
                        spacing: 14
                        PSwitch { value: true; text: "Small"; anchors.verticalCenter: parent.verticalCenter }
                        PSwitch { value: false; text: "Off"; anchors.verticalCenter: parent.verticalCenter }
                        PSwitch { value: true; controlSize: "mini"; text: "Mini"; anchors.verticalCenter: parent.verticalCenter }
                        PSwitch { value: true; enabled: false; text: "Disabled"; anchors.verticalCenter: parent.verticalCenter }
                    }
                    PSlider {
                        width: 240
                        value: 0.57
                    }
                    Text {
                        text: "Volume " + Format.percent(0.57)
                        color: Style.primaryText
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                    }
                    MenuButton {
                        width: 180
                        text: "Rezevi \u00B7 Hard"
                    }
                    Rectangle {
                        width: 220
                        height: menuColumn.height + 8
                        radius: 7
                        color: Style.surface
                        border.width: 1
                        border.color: Style.border
                        Column {
                            id: menuColumn
                            x: 4
                            y: 4
                            width: parent.width - 8
                            PMenuItem { width: parent.width; text: "None"; checkable: true }
                            PMenuItem { width: parent.width; text: "Zozuruv \u00B7 Clicky"; checkable: true; checked: true }
                            PMenuItem { width: parent.width; text: "Highlighted"; highlighted: true }
                            PMenuSeparator { width: parent.width }
                            PMenuItem { width: parent.width; text: "Quit"; shortcutText: "Ctrl+Q" }
                            PMenuItem { width: parent.width; text: "Unavailable"; enabled: false }
                        }
                    }
                }

                Column {
                    spacing: 8
                    Text {
                        text: "List"
                        color: Style.muted
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    PListView {
                        id: sheetList
                        width: 150
                        height: 150
                        model: 30
                        delegate: Text {
                            required property int index
                            width: ListView.view.width
                            height: 22
                            text: "Row " + (index + 1)
                            color: Style.primaryText
                            font.family: Style.fontFamily
                            font.pixelSize: 12
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }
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

        function test_symbolsRenderAtTheDevicePixelRatio() {
            const icon = createTemporaryObject(symbolIcon, root, {name: "gearshape", size: 50});
            compare(icon.width, 60);
            tryCompare(icon, "status", Image.Ready);
            compare(TestEnv.symbolRequest(), Qt.size(60 * TestEnv.scaleFactor, 60 * TestEnv.scaleFactor));
        }

        function test_zz_sheetShowsTheGeneratedResources() {
            // The brand icon and key caps are the build's own generated files.
            tryCompare(findChild(sheetBrand, "brandImage"), "status", Image.Ready);
            tryCompare(sheetPressed, "status", Image.Ready);
            waitForRendering(sheet);
            TestEnv.shot(sheet, TestEnv.scaleFactor === 1 ? "components" : "components@2x");
        }
    }
}

