// The welcome window's keyboard-access page: what is read and what is not, then either the steps
// to grant access or the note that it is granted. Placed on WelcomeView's canvas by centres.
import QtQuick
import Plinkhaven.Ui

Item {
    id: root

    required property WelcomeModel model

    SymbolIcon {
        x: 230 - width / 2
        y: 153 - height / 2
        name: "lock.shield"
        size: 30
        color: Style.accent
    }
    Text {
        objectName: "welcome.title"
        x: 230 - width / 2
        y: 203 - height / 2
        text: root.model.permissionTitle
        color: Style.primaryText
        font: Style.welcomeTitle
    }
    Text {
        x: 230 - width / 2
        y: 238 - height / 2
        text: "Plinkhaven listens for keystrokes to play sounds.\nNothing you type is recorded or stored."
        horizontalAlignment: Text.AlignHCenter
        color: Style.secondaryText
        font: Style.body
    }
    Column {
        x: 230 - width / 2
        y: 292 - height / 2
        spacing: 8

        DataRow {
            symbol: "checkmark"
            symbolColor: Style.systemGreen
            title: "Key code and direction"
        }
        DataRow {
            symbol: "xmark"
            symbolColor: Style.systemRed
            title: "Text, passwords, or content"
        }
    }
    Row {
        objectName: "welcome.permission"
        x: 230 - width / 2
        y: 390 - height / 2
        spacing: 6
        visible: root.model.permission

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark.circle.fill"
            size: 13
            color: Style.systemGreen
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Permission granted"
            color: Style.systemGreen
            font: Style.body
        }
    }
    Rectangle {
        objectName: "welcome.steps"
        x: 230 - width / 2
        y: 390 - height / 2
        width: steps.width + 28
        height: steps.height + 28
        radius: 10
        visible: !root.model.permission
        color: Qt.rgba(1, 1, 1, 0.04)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)

        Column {
            id: steps
            x: 14
            y: 14
            spacing: 8

            Repeater {
                model: root.model.steps

                Row {
                    id: step
                    required property int index
                    required property string modelData
                    spacing: 10

                    Rectangle {
                        width: 20
                        height: 20
                        radius: 10
                        color: Style.accentStrong

                        Text {
                            anchors.centerIn: parent
                            text: step.index + 1
                            color: Style.primaryText
                            font: Style.captionBold
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: step.modelData
                        color: Style.secondaryText
                        font: Style.detail
                    }
                }
            }
        }
    }

    // One line of what is read or not: a tinted mark and its text.
    component DataRow: Row {
        id: dataRow

        property string symbol
        property color symbolColor
        property string title

        spacing: 6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: dataRow.symbol
            size: 12
            color: dataRow.symbolColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: dataRow.title
            color: Style.secondaryText
            font: Style.detail
        }
    }
}
