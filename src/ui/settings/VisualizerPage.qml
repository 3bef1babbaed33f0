// The Visualizer page: the panel's style and theme, the combo counter, the notch, the placement,
// the bezel and the timing. What needs the visualizer is greyed out while it is off.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property AppState state
    readonly property SettingsFields settings: root.state.settings
    readonly property real dimmedOpacity: 0.35

    objectName: "settings.page.visualizer"
    spacing: 16

    VisualizerPageModel {
        id: pageModel
        seams: AppStateSeams {
            state: root.state
        }
    }

    SettingsCard {
        Layout.fillWidth: true

        SettingToggle {
            settings: root.settings
            field: "showVisualizer"
            title: "Show Visualizer"
            enabled: root.state.overlaysAvailable
        }
        SettingDetail {
            objectName: "visualizer.overlaysNeedXWayland"
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            visible: !root.state.overlaysAvailable
            text: "The visualizer, the notch overlay and the bezel need XWayland on this desktop."
        }
        SettingsDivider {}
        // Everything that needs the visualizer, disabled and dimmed as one group while it is off.
        ColumnLayout {
            objectName: "visualizer.needsVisualizer"
            Layout.fillWidth: true
            spacing: 0
            enabled: !pageModel.dimmed
            opacity: pageModel.dimmed ? root.dimmedOpacity : 1

            SettingChoice {
                settings: root.settings
                field: "visualizerMode"
                title: "Style"
                options: SettingsChoices.visualizerModes
            }
            ThemeGrid {
                Layout.fillWidth: true
                Layout.margins: 16
                visible: pageModel.themePicker
                state: root.state
            }
            RowLayout {
                objectName: "visualizer.direction"
                Layout.fillWidth: true
                Layout.margins: 16
                visible: pageModel.direction
                spacing: 8

                Text {
                    text: "Direction"
                    color: Style.primaryText
                    font: Style.body
                }
                Item {
                    Layout.fillWidth: true
                }
                Row {
                    Layout.preferredWidth: 180
                    Accessible.role: Accessible.PageTabList
                    Accessible.name: "Direction"

                    Repeater {
                        model: [{value: "column", label: "Column"}, {value: "row", label: "Row"}]

                        delegate: PAbstractButton {
                            id: segment

                            required property var modelData

                            objectName: "visualizer.direction." + segment.modelData.value
                            radius: 6
                            arrowRow: true
                            width: 90
                            height: 24
                            checkable: true
                            checked: root.state.settings.direction === segment.modelData.value // qmllint disable unqualified
                            text: segment.modelData.label
                            Accessible.role: Accessible.PageTab
                            Accessible.name: segment.modelData.label
                            onClicked: {
                                // A click on the chosen segment unchecks it; the setting decides again.
                                root.state.settings.direction = segment.modelData.value; // qmllint disable unqualified
                                segment.checked = Qt.binding(() => root.state.settings.direction === segment.modelData.value); // qmllint disable unqualified
                            }

                            contentItem: Text {
                                text: segment.text
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                color: segment.checked ? "white" : Style.primaryText
                                font: Style.detail
                            }
                            background: Rectangle {
                                radius: 6
                                color: segment.checked ? Style.accentStrong : Style.raised
                                border.width: 1
                                border.color: Style.border
                            }
                        }
                    }
                }
            }
            SettingToggle {
                settings: root.settings
                field: "comboReset"
                visible: pageModel.comboRows
                title: "Reset On Idle"
                detail: "Break the combo after a typing pause.\nOff keeps the count going forever."
                alignToTitle: true
            }
            SettingToggle {
                settings: root.settings
                field: "comboHide"
                visible: pageModel.comboRows
                title: "Hide When Idle"
                detail: "Fade the counter out during a pause.\nOff keeps it parked on screen."
                alignToTitle: true
            }
            SettingSlider {
                settings: root.settings
                field: "comboTimeout"
                visible: pageModel.comboRows
                title: "Idle Timeout"
            }
        }
        SettingsDivider {}
        SettingToggle {
            settings: root.settings
            field: "showNotch"
            title: "Notch Overlay"
            enabled: root.state.overlaysAvailable
        }
        SettingsDivider {}
        SettingToggle {
            settings: root.settings
            field: "hideNotchFullscreen"
            title: "Hide Notch Overlay In Fullscreen"
        }
    }

    PasswordNote {
        objectName: "visualizer.passwordNote"
        Layout.fillWidth: true
        Layout.leftMargin: 4
        state: root.state
    }

    GroupTitle {
        objectName: "visualizer.positionTitle"
        Layout.fillWidth: true
        opacity: pageModel.dimmed ? root.dimmedOpacity : 1
        text: "Position"
    }

    SettingsCard {
        objectName: "visualizer.position"
        Layout.fillWidth: true
        enabled: !pageModel.dimmed
        opacity: pageModel.dimmed ? root.dimmedOpacity : 1

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 18

            ColumnLayout {
                Layout.preferredWidth: 170
                Layout.maximumWidth: 170
                Layout.alignment: Qt.AlignTop
                spacing: 3

                Text {
                    text: "Position"
                    color: Style.primaryText
                    font: Style.body
                }
                Text {
                    Layout.fillWidth: true
                    text: "Pin to a corner or edge, or follow your cursor. Random picks a fresh spot each time it appears. Made for the Combo Counter."
                    wrapMode: Text.Wrap
                    color: Style.secondaryText
                    font: Style.detail
                }
            }
            ColumnLayout {
                id: placement

                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4

                Grid {
                    id: grid

                    Layout.fillWidth: true
                    columns: 3
                    spacing: 4

                    Repeater {
                        model: pageModel.cells

                        delegate: PlacementButton {
                            id: cell

                            required property string pin
                            required symbol

                            objectName: "visualizer.pin." + cell.pin
                            arrowColumns: grid.columns // qmllint disable unqualified
                            arrowGroup: placement // qmllint disable unqualified
                            width: (grid.width - 8) / 3 // qmllint disable unqualified
                            height: 30
                            chosen: root.state.settings.pin === cell.pin // qmllint disable unqualified
                            Accessible.name: cell.pin
                            onClicked: root.state.settings.pin = cell.pin // qmllint disable unqualified
                        }
                    }
                }
                PlacementButton {
                    objectName: "visualizer.pin.random"
                    arrowColumns: grid.columns
                    arrowGroup: placement
                    Layout.fillWidth: true
                    Layout.preferredHeight: 28
                    symbol: "dice"
                    text: "Random"
                    chosen: root.state.settings.pin === "random"
                    Accessible.name: "Random"
                    onClicked: root.state.settings.pin = "random"
                }
            }
        }
    }

    SettingsCard {
        objectName: "visualizer.shuffle"
        Layout.fillWidth: true
        visible: pageModel.shuffleCard
        enabled: !pageModel.dimmed
        opacity: pageModel.dimmed ? root.dimmedOpacity : 1

        SettingSlider {
            settings: root.settings
            field: "randomEvery"
            title: "Shuffle Every"
        }
        SettingsDivider {}
        SettingChoice {
            settings: root.settings
            field: "randomMotion"
            title: "Shuffle Motion"
            options: SettingsChoices.randomMotions
        }
    }

    GroupTitle {
        objectName: "visualizer.bezelTitle"
        Layout.fillWidth: true
        text: "Bezel"
    }

    SettingsCard {
        objectName: "visualizer.bezel"
        Layout.fillWidth: true
        enabled: !pageModel.dimmed
        opacity: pageModel.dimmed ? root.dimmedOpacity : 1

        SettingToggle {
            settings: root.settings
            field: "showBezel"
            title: "Bezel"
            enabled: root.state.overlaysAvailable
            detail: "A liquid bezel swells from the bottom edge under each key \u2014 nearby keys merge like droplets."
        }
        SettingDetail {
            objectName: "visualizer.bezelNeedsCompositor"
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            visible: !root.state.compositing
            text: "The glow needs a compositing desktop; without one it is not shown."
        }
        SettingSlider {
            settings: root.settings
            field: "bezelHeight"
            visible: pageModel.bezelSliders
            title: "Height"
        }
        SettingSlider {
            settings: root.settings
            field: "bezelBlend"
            visible: pageModel.bezelSliders
            title: "Blend"
        }
    }

    GroupTitle {
        objectName: "visualizer.behaviorTitle"
        Layout.fillWidth: true
        text: "Behavior"
    }

    SettingsCard {
        objectName: "visualizer.behavior"
        Layout.fillWidth: true
        enabled: !pageModel.dimmed
        opacity: pageModel.dimmed ? root.dimmedOpacity : 1

        SettingSlider {
            settings: root.settings
            field: "timeout"
            title: "Dismiss After"
        }
        SettingSlider {
            settings: root.settings
            field: "cursorGap"
            title: "Offset"
        }
        SettingSlider {
            settings: root.settings
            field: "scale"
            title: "Scale"
        }
    }
}
