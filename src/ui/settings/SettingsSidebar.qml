// The settings window's sidebar: the brand, the tabs in their two sections, and the footer with
// the enable switch, the sound status and the close button.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

Rectangle {
    id: root

    required property AppState state
    required property SettingsViewModel frame

    signal close()

    color: Style.sidebar

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 20
        anchors.bottomMargin: 20
        spacing: 20

        RowLayout {
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 4
            spacing: 8

            BrandIcon {
                Layout.preferredWidth: 38
                Layout.preferredHeight: 38
                resources: root.state.resources
            }
            Text {
                text: "Plinkhaven"
                color: "white"
                font: Style.brandTitle
            }
        }

        // Both sections: each section's heading stands above its first tab.
        ColumnLayout {
            id: tabList
            Layout.fillWidth: true
            spacing: 4

            Repeater {
                model: root.frame.tabs

                delegate: ColumnLayout {
                    id: entry

                    required property int index
                    required property string tab
                    required property string section
                    required property bool sectionStart
                    required property bool selected
                    readonly property color foreground: selected ? Style.accent : Qt.rgba(1, 1, 1, 0.73)

                    Layout.fillWidth: true
                    // The sections stand 20 apart, the tabs of one section 4.
                    Layout.topMargin: sectionStart && index > 0 ? 16 : 0
                    spacing: 8

                    Text {
                        visible: entry.sectionStart
                        leftPadding: 12
                        rightPadding: 12
                        text: entry.section
                        color: Qt.rgba(Style.muted.r, Style.muted.g, Style.muted.b, 0.8)
                        font: Style.sidebarSection
                    }
                    PAbstractButton {
                        objectName: "settings.tab." + entry.tab.toLowerCase()
                        radius: 10
                        arrowColumns: 1
                        arrowGroup: tabList // qmllint disable unqualified
                        Layout.fillWidth: true
                        implicitHeight: 40
                        leftPadding: 12
                        rightPadding: 12
                        Accessible.role: Accessible.PageTab
                        Accessible.name: entry.tab
                        Accessible.selectable: true
                        Accessible.selected: entry.selected
                        onClicked: root.frame.selectTab(entry.tab) // qmllint disable unqualified

                        contentItem: RowLayout {
                            spacing: 10

                            CategoryIcon {
                                title: entry.tab
                                color: entry.foreground
                            }
                            Text {
                                Layout.fillWidth: true
                                text: entry.tab
                                color: entry.foreground
                                font: entry.selected ? Style.bodyStrong : Style.bodyMedium
                            }
                        }
                        background: Rectangle {
                            radius: 10
                            color: entry.selected
                                   ? Qt.rgba(Style.accentStrong.r, Style.accentStrong.g, Style.accentStrong.b, 0.19)
                                   : "transparent"
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 16
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: footer.implicitHeight + 24
            radius: 12
            color: Qt.rgba(1, 1, 1, 0.025)

            ColumnLayout {
                id: footer
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        text: "Typing sounds"
                        color: Style.primaryText
                        font: Style.detailMedium
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    PSwitch {
                        objectName: "settings.enabled"
                        controlSize: "mini"
                        value: root.state.settings.enabled
                        Accessible.name: "Typing sounds"
                        onEdited: (on) => root.frame.setEnabled(on)
                    }
                }
                Text {
                    objectName: "settings.status"
                    Layout.fillWidth: true
                    text: root.frame.soundStatus
                    wrapMode: Text.Wrap
                    color: Style.secondaryText
                    font: Style.caption
                }
                SettingsDivider {
                    Layout.topMargin: 2
                    Layout.bottomMargin: 2
                }
                PAbstractButton {
                    id: closeButton
                    objectName: "settings.close"
                    Layout.fillWidth: true
                    Accessible.name: "Close window"
                    toolTip: root.frame.closeHelp
                    onClicked: root.close()

                    contentItem: RowLayout {
                        spacing: 6

                        SymbolIcon {
                            name: "xmark"
                            size: 11
                            color: Style.secondaryText
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "Close window"
                            color: Style.secondaryText
                            font: Style.caption
                        }
                    }
                    background: Item {}
                }
            }
        }
    }
}
