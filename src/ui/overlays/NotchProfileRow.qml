// One switch in the notch's list: select button (triangle, badge, name) and favourite button. The
// row under the mouse tells the model which switch to show.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Rectangle {
    id: root

    required property NotchModel notch
    required property string profileId
    required property string name
    required property string profileColor
    required property bool selected
    required property string label
    required property string favoriteSymbol
    required property bool favoriteEnabled
    required property string favoriteLabel

    objectName: "notch.row." + profileId
    implicitHeight: 28
    radius: 6
    color: selected ? Qt.rgba(1, 1, 1, 0.1) : "transparent"

    HoverHandler {
        onHoveredChanged: {
            if (hovered)
                root.notch.hoveredProfile = root.profileId;
            else if (root.notch.hoveredProfile === root.profileId)
                root.notch.hoveredProfile = "";
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        PAbstractButton {
            objectName: "select"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focusPolicy: Qt.NoFocus
            Accessible.name: root.label
            Accessible.selected: root.selected
            onClicked: root.notch.selectProfile(root.profileId)

            contentItem: RowLayout {
                spacing: 5

                SymbolIcon {
                    Layout.preferredWidth: 6
                    name: "arrowtriangle.right.fill"
                    size: 6
                    color: "white"
                    opacity: root.selected ? 1 : 0
                }
                SwitchBadge {
                    profileColor: root.profileColor
                    size: 16
                }
                Text {
                    Layout.fillWidth: true
                    text: root.name
                    elide: Text.ElideRight
                    color: "white"
                    font: Style.small
                }
            }
            background: Item {}
        }
        PAbstractButton {
            objectName: "favorite"
            Layout.preferredWidth: 22
            Layout.preferredHeight: 28
            focusPolicy: Qt.NoFocus
            enabled: root.favoriteEnabled
            Accessible.name: root.favoriteLabel
            onClicked: root.notch.toggleFavorite(root.profileId)

            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    name: root.favoriteSymbol
                    size: 8
                    color: Style.secondaryText
                }
            }
            background: Item {}
        }
    }
}
