// The open notch's lower part: the switch model beside the list of switches, then the footer.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

Column {
    id: root

    required property NotchModel model
    required property AppState state

    width: 400

    Row {
        Item {
            objectName: "notch.model"
            width: 190
            height: 170

            ModelView {
                anchors.fill: parent
                resources: root.state.resources
                kind: "switch"
                profileID: root.model.modelProfileId
                pulse: root.state.pulse // qmllint disable type
                highRefresh: root.state.settings.matchRefresh
            }
        }

        PListView {
            id: list
            objectName: "notch.list"
            width: 185
            height: 166
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            model: root.model.profiles
            scrollBarPolicy: ScrollBar.AlwaysOn
            Component.onCompleted: {
                forceLayout();
                positionViewAtIndex(root.model.selectedIndex, ListView.Center);
            }

            delegate: NotchProfileRow {
                width: ListView.view.width - 9
                notch: root.model // qmllint disable unqualified
            }
        }
    }

    RowLayout {
        objectName: "notch.footer"
        x: 14
        width: parent.width - 28
        height: 20

        PAbstractButton {
            objectName: "notch.hide"
            focusPolicy: Qt.NoFocus
            Accessible.name: "Hide Notch Overlay"
            onClicked: root.model.hideOverlay()

            contentItem: Row {
                spacing: 4

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "eye.slash"
                    size: 9
                    color: Style.secondaryText
                }
                Text {
                    text: "Hide Notch Overlay"
                    color: Style.secondaryText
                    font: Style.tiny
                }
            }
            background: Item {}
        }
        Item {
            Layout.fillWidth: true
        }
        PAbstractButton {
            objectName: "notch.gallery"
            focusPolicy: Qt.NoFocus
            Accessible.name: "Switches…"
            onClicked: root.model.openGallery()

            contentItem: Text {
                text: "Switches…"
                color: Style.secondaryText
                font: Style.tiny
            }
            background: Item {}
        }
    }
}
