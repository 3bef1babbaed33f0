// The popover's footer: the playground button, the settings button and the more-actions menu.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Rectangle {
    id: root

    required property PopoverModel model

    signal openTab(string tab)
    signal checkForUpdates()
    signal quit()

    // The view may draw the tint itself (and clear `color`) to shape it.
    readonly property color tint: Qt.rgba(0, 0, 0, 0.12)

    implicitHeight: column.implicitHeight + 12 + 14
    color: tint

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Style.border
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 14
        spacing: 12

        PAbstractButton {
            id: playground
            objectName: "popover.playground"
            Layout.fillWidth: true
            implicitHeight: 34
            radius: 8
            leftPadding: 12
            rightPadding: 12
            Accessible.role: Accessible.Button
            Accessible.name: "Open Sound Playground"
            onClicked: root.openTab("Playground")

            contentItem: RowLayout {
                spacing: 7

                SymbolIcon {
                    name: "waveform.path"
                    size: 12
                    color: Style.popoverText
                }
                Text {
                    Layout.fillWidth: true
                    text: "Open Sound Playground"
                    color: Style.popoverText
                    font: Style.detailStrong
                }
                SymbolIcon {
                    name: "arrow.up.right"
                    size: 10
                    color: Style.popoverText
                }
            }
            background: Rectangle {
                radius: 8
                color: Qt.rgba(Style.accentStrong.r, Style.accentStrong.g, Style.accentStrong.b, 0.28)
                border.width: 1
                border.color: Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, 0.15)
            }
        }

        RowLayout {
            Layout.fillWidth: true

            PAbstractButton {
                id: settingsButton
                objectName: "popover.settings"
                radius: 2
                Accessible.role: Accessible.Button
                Accessible.name: "Settings"
                onClicked: root.openTab("General")

                contentItem: Row {
                    spacing: 4

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "gearshape"
                        size: 11
                        color: Style.muted
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Settings"
                        color: Style.muted
                        font: Style.caption
                    }
                }
                background: Item {}
            }
            Item {
                Layout.fillWidth: true
            }
            MenuButton {
                objectName: "popover.more"
                implicitWidth: 24
                implicitHeight: 16
                padding: 0
                Accessible.name: "More app actions"
                menu.margins: 6

                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "ellipsis"
                        size: 11
                        color: Style.muted
                    }
                }
                background: Item {}

                PMenuItem {
                    text: "Visualizer settings\u2026"
                    onTriggered: root.openTab("Visualizer")
                }
                PMenuItem {
                    text: "About Plinkhaven"
                    onTriggered: root.openTab("About")
                }
                PMenuItem {
                    objectName: "popover.checkForUpdates"
                    text: "Check for Updates\u2026"
                    enabled: root.model.canCheckForUpdates
                    onTriggered: root.checkForUpdates()
                }
                PMenuSeparator {}
                PMenuItem {
                    objectName: "popover.quit"
                    text: "Quit Plinkhaven"
                    shortcutText: root.model.quitShortcut
                    onTriggered: root.quit()
                }
            }
        }
    }
}
