// The playground's first card: the sound's picture, the channel's heading with the switch or
// effect picker, the favourite star (key sounds only) and the master volume.
import QtQml
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

StudioCard {
    id: root

    required property AppState state
    required property PlaygroundModel studio
    /// The keys typed while the window shows: one typed while it is hidden presses no switch then,
    /// nor when the window comes back.
    property real shownPulse: 0

    Connections {
        target: root.state
        enabled: !root.Window.window || root.Window.visibility !== Window.Hidden
        function onPulseChanged() { root.shownPulse = root.state.pulse; } // qmllint disable type
    }

    leftPadding: 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8

    RowLayout {
        anchors.fill: parent
        spacing: 12

        // The key channel's 3-D switch; the other channels' symbol on a faint tile.
        Item {
            implicitWidth: 56
            implicitHeight: 54
            Accessible.ignored: true

            ModelView {
                objectName: "playground.switchModel"
                anchors.fill: parent
                visible: root.studio.keyboardChannel
                resources: root.state.resources
                kind: "switch"
                profileID: root.studio.selection.shownProfileId
                pulse: root.shownPulse
                // This view keeps to 60 frames per second whatever the refresh setting says.
                highRefresh: false
            }
            Rectangle {
                anchors.fill: parent
                visible: !root.studio.keyboardChannel
                radius: 12
                color: Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, 0.08)

                SymbolIcon {
                    objectName: "playground.channelSymbol"
                    anchors.centerIn: parent
                    name: root.studio.selection.channelSymbol
                    size: 25
                    color: Style.accent
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            // Filling, so the column takes the row's spare width and keeps its content leading.
            Text {
                Layout.fillWidth: true
                text: root.studio.selection.heading
                color: Style.muted
                font: Style.overlineSmall
            }

            ProfilePicker {
                objectName: "playground.profile"
                Layout.alignment: Qt.AlignLeft
                visible: root.studio.keyboardChannel
                profiles: root.state.profiles
                selection: root.studio.selection.profileId
                onChosen: (id) => root.studio.chooseProfile(id)
            }

            MenuButton {
                id: effectButton
                objectName: "playground.effect"
                Layout.alignment: Qt.AlignLeft
                visible: !root.studio.keyboardChannel
                text: root.studio.selection.effectLabel
                Accessible.name: root.studio.selection.effectPickerName

                // Rows only while the menu shows: a long list of custom sounds costs nothing until then.
                Instantiator {
                    active: effectButton.menu.visible
                    model: root.studio.selection.effects
                    delegate: PMenuItem {
                        id: option
                        required property string optionId
                        required property string label
                        required property bool current

                        text: option.label
                        checked: option.current
                        onTriggered: root.studio.chooseEffect(option.optionId) // qmllint disable unqualified
                    }
                    onObjectAdded: (index, object) => effectButton.menu.insertItem(index, object)
                    onObjectRemoved: (index, object) => effectButton.menu.removeItem(object)
                }
            }
        }

        PAbstractButton {
            id: star
            objectName: "playground.favorite"
            visible: root.studio.keyboardChannel
            implicitWidth: 28
            implicitHeight: 32
            enabled: root.studio.selection.starEnabled
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: root.studio.selection.starLabel
            toolTip: root.studio.selection.starHelp
            onClicked: root.studio.toggleFavorite()

            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    name: root.studio.selection.starSymbol
                    size: 14
                    color: Style.accent
                }
            }
            background: Item {}
        }

        Rectangle {
            implicitWidth: 1
            implicitHeight: 30
            color: Style.border
        }

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: 122
            spacing: 5

            RowLayout {
                Layout.fillWidth: true
                Text {
                    id: volumeTitle
                    Layout.fillWidth: true
                    text: "Volume"
                    color: Style.primaryText
                    font: Style.smallMedium
                }
                // The row keeps its title's height: the readout is centred on it.
                Text {
                    Layout.preferredHeight: volumeTitle.implicitHeight
                    verticalAlignment: Text.AlignVCenter
                    text: Format.percent(volume.value)
                    color: Style.muted
                    font: Style.valueMedium
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 5
                SymbolIcon {
                    name: "speaker.wave.1.fill"
                    size: 9
                    color: Style.muted
                }
                FieldSlider {
                    id: volume
                    objectName: "playground.volume"
                    Layout.fillWidth: true
                    implicitHeight: 14
                    settings: root.state.settings
                    field: "volume"
                    Accessible.name: "Master volume"
                }
            }
        }
    }
}
