// The first-run welcome window: introduction, keyboard access, and where to find Plinkhaven.
// A fixed 460 × 570 canvas; every element is placed by its centre.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

Rectangle {
    id: root

    required property AppState state
    required property int initialPage

    signal finish()

    width: 460
    height: 570
    implicitWidth: 460
    implicitHeight: 570
    color: Style.background

    WelcomeModel {
        id: welcome
        state: root.state
        initialPage: root.initialPage
        onFinished: root.finish()
    }

    // Page dots.
    Row {
        x: 405 - width / 2
        y: 51 - height / 2
        spacing: 6

        Repeater {
            model: welcome.dots

            Rectangle {
                id: dot
                required property int index
                required property bool modelData
                objectName: "welcome.dot." + dot.index
                width: dot.modelData ? 17 : 6
                height: 6
                radius: 3
                color: Qt.rgba(1, 1, 1, dot.modelData ? 0.9 : 0.12)
            }
        }
    }

    // The pages; only the current one shows.
    Item {
        anchors.fill: parent
        visible: welcome.pageKind === WelcomeModel.Intro

        BrandIcon {
            x: 230 - width / 2
            y: 207 - height / 2
            width: 72
            height: 72
            resources: root.state.resources
        }
        Text {
            x: 230 - width / 2
            y: 277 - height / 2
            text: "Plinkhaven"
            color: Style.primaryText
            font.family: Style.fontFamily
            font.pixelSize: 28
            font.bold: true
        }
        Text {
            x: 230 - width / 2
            y: 316 - height / 2
            text: welcome.subtitle
            horizontalAlignment: Text.AlignHCenter
            color: Style.secondaryText
            font.family: Style.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        FeatureRow {
            x: 230 - width / 2
            y: 386 - height / 2
            features: welcome.introFeatures
        }
    }

    Item {
        anchors.fill: parent
        visible: welcome.pageKind === WelcomeModel.Permission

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
            text: welcome.permissionTitle
            color: Style.primaryText
            font.family: Style.fontFamily
            font.pixelSize: 22
            font.bold: true
        }
        Text {
            x: 230 - width / 2
            y: 238 - height / 2
            text: "Plinkhaven listens for keystrokes to play sounds.\nNothing you type is recorded or stored."
            horizontalAlignment: Text.AlignHCenter
            color: Style.secondaryText
            font.family: Style.fontFamily
            font.pixelSize: 13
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
            visible: welcome.permission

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
                font.family: Style.fontFamily
                font.pixelSize: 13
            }
        }
        Rectangle {
            objectName: "welcome.steps"
            x: 230 - width / 2
            y: 390 - height / 2
            width: steps.width + 28
            height: steps.height + 28
            radius: 10
            visible: !welcome.permission
            color: Qt.rgba(1, 1, 1, 0.04)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.08)

            Column {
                id: steps
                x: 14
                y: 14
                spacing: 8

                Repeater {
                    model: welcome.steps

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
                                font.family: Style.fontFamily
                                font.pixelSize: 11
                                font.bold: true
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: step.modelData
                            color: Style.secondaryText
                            font.family: Style.fontFamily
                            font.pixelSize: 12
                        }
                    }
                }
            }
        }
    }

    Item {
        anchors.fill: parent
        visible: welcome.pageKind === WelcomeModel.Done

        SymbolIcon {
            x: 230 - width / 2
            y: 211 - height / 2
            name: "checkmark.circle"
            size: 35
            color: Style.systemGreen
        }
        Text {
            x: 230 - width / 2
            y: 263 - height / 2
            text: "You\u2019re All Set!"
            color: Style.primaryText
            font.family: Style.fontFamily
            font.pixelSize: 22
            font.bold: true
        }
        Text {
            objectName: "welcome.doneText"
            x: 230 - width / 2
            y: 298 - height / 2
            text: welcome.doneText
            horizontalAlignment: Text.AlignHCenter
            color: Style.secondaryText
            font.family: Style.fontFamily
            font.pixelSize: 13
        }
        FeatureRow {
            x: 230 - width / 2
            y: 367 - height / 2
            features: welcome.doneFeatures
        }
    }

    // Button row.
    Item {
        x: 230 - width / 2
        y: 535 - height / 2
        width: 388
        height: primary.height

        PButton {
            objectName: "welcome.back"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: welcome.page > 0
            text: "Back"
            onClicked: welcome.back()
        }

        PButton {
            id: primary
            objectName: "welcome.primary"
            anchors.right: parent.right
            prominent: true
            text: welcome.primaryLabel
            onClicked: welcome.pressPrimary()
        }
    }

    component FeatureRow: Row {
        id: featureRow

        required property FeatureList features

        objectName: "welcome.features"

        Repeater {
            model: featureRow.features

            Column {
                id: tile
                required property string symbol
                required property string title
                width: 104
                spacing: 8

                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: tile.symbol
                    size: 17
                    color: Style.secondaryText
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tile.title
                    color: Style.secondaryText
                    font.family: Style.fontFamily
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }
            }
        }
    }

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
            font.family: Style.fontFamily
            font.pixelSize: 12
        }
    }
}
