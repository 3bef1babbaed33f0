// The components sheet: every symbol the generator draws, key legends, badges and controls, on
// the build's generated resources. scripts/screenshots.sh saves it as components.png (and
// components@2x.png at scale 2) through this test.
import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

Item {
    width: 760
    height: 620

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
                font: Style.detailStrong
            }
            Grid {
                columns: 11
                columnSpacing: 8
                rowSpacing: 6
                Repeater {
                    model: TestEnv.symbolNames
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
                            font: Style.sized(Style.tiny, 8)
                        }
                    }
                }
            }

            Text {
                text: "Key glyphs"
                color: Style.muted
                font: Style.detailStrong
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
                        font: Style.detailStrong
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
                        font: Style.detailStrong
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
                        font: Style.detail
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
                        font: Style.detailStrong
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
                            font: Style.detail
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }
    }

    TestCase {
        name: "ComponentsSheet"
        when: windowShown

        function init() {
            failOnWarning(/.*/);
        }

        function test_sheetShowsTheGeneratedResources() {
            // The brand icon and key caps are the build's own generated files.
            tryCompare(findChild(sheetBrand, "brandImage"), "status", Image.Ready);
            tryCompare(sheetPressed, "status", Image.Ready);
            waitForRendering(sheet);
            TestEnv.shot(sheet, TestEnv.scaleFactor === 1 ? "components" : "components@2x");
        }
    }
}
