// The notch tab: a black strip hanging from the top of the screen with the brand mark, the current
// switch, the power button and the chevron. Open, it adds the switch model beside the list of
// switches and a footer. Hovering opens it; only the chevron closes it. Never takes the focus.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

Item {
    id: root

    required property AppState state
    /// Set by the panel; the tab is opaque black either way.
    property bool opaqueBacking
    /// The panel resizes itself on `model.expandedChanged`.
    readonly property NotchModel model: notchModel

    objectName: "notch"
    implicitWidth: 400
    implicitHeight: notchModel.expanded ? 222 : 32

    NotchModel {
        id: notchModel
        seams: AppStateSeams {
            state: root.state
        }
    }

    HoverHandler {
        onHoveredChanged: {
            if (hovered)
                notchModel.expanded = true;
        }
    }

    // Square at the top, where the tab meets the bar it hangs from; round below.
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "black"
    }
    Rectangle {
        width: parent.width
        height: Math.min(parent.height, 18)
        color: "black"
    }

    Column {
        width: 400

        RowLayout {
            objectName: "notch.header"
            x: 14
            width: parent.width - 28
            height: 32
            spacing: 10

            BrandMarkItem {
                Layout.preferredWidth: 17
                Layout.preferredHeight: 17
                color: "white"
                Accessible.role: Accessible.Graphic
                Accessible.name: "Plinkhaven"
            }
            Text {
                objectName: "notch.name"
                text: notchModel.profileName
                color: "white"
                elide: Text.ElideRight
                Layout.fillWidth: true
                font: Style.captionMedium
            }
            PAbstractButton {
                objectName: "notch.power"
                implicitWidth: 20
                implicitHeight: 20
                focusPolicy: Qt.NoFocus
                Accessible.name: "Sound"
                Accessible.checkable: true
                Accessible.checked: notchModel.enabled
                onClicked: notchModel.togglePower()

                contentItem: SymbolIcon {
                    objectName: "notch.powerIcon"
                    name: notchModel.enabled ? "power.circle.fill" : "power.circle"
                    size: 14
                    color: notchModel.enabled ? Style.systemGreen : Style.secondaryText
                }
                background: Item {}
            }
            PAbstractButton {
                objectName: "notch.chevron"
                implicitWidth: 20
                implicitHeight: 20
                focusPolicy: Qt.NoFocus
                Accessible.name: "Expand notch"
                onClicked: notchModel.expanded = !notchModel.expanded

                contentItem: SymbolIcon {
                    objectName: "notch.chevronIcon"
                    name: notchModel.expanded ? "chevron.up" : "chevron.down"
                    size: 11
                    color: "white"
                }
                background: Item {}
            }
        }

        // Made at each opening, so the list opens centred on the current switch.
        Loader {
            objectName: "notch.expanded"
            active: notchModel.expanded
            sourceComponent: NotchContent {
                model: notchModel // qmllint disable unqualified
                state: root.state // qmllint disable unqualified
            }
        }
    }
}
