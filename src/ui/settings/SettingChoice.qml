// A settings row with a button that opens the list of choices below it. It shows `value` (the id
// of the chosen option) and emits edited() with a row's id; the caller commits.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Plinkhaven.Ui

Item {
    id: root

    property string title
    property string value
    /// The choices in order, each {id, label}.
    property var options: []
    /// The chosen option's label, or the id itself when no option has it.
    readonly property string currentLabel: SettingsFormat.choiceLabel(options, value)
    readonly property alias button: button
    readonly property alias list: list

    signal edited(string value)

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 32
    implicitHeight: Math.max(56, row.implicitHeight)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 24

        Text {
            objectName: "title"
            text: root.title
            color: Style.primaryText
            font.family: Style.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        Item {
            Layout.fillWidth: true
        }
        AbstractButton {
            id: button
            objectName: "choiceButton"
            // Narrower than its label when the row is short of room: the label gives way in its middle.
            Layout.minimumWidth: Math.min(implicitWidth, 80)
            Layout.maximumWidth: implicitWidth
            Layout.fillWidth: true
            leftPadding: 10
            rightPadding: 10
            topPadding: 6
            bottomPadding: 6
            Accessible.role: Accessible.ComboBox
            Accessible.name: root.title
            Accessible.description: root.currentLabel
            onClicked: list.opened ? list.close() : list.open()

            contentItem: RowLayout {
                spacing: 8

                Text {
                    objectName: "label"
                    Layout.fillWidth: true
                    text: root.currentLabel
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Style.accent
                    font.family: Style.fontFamily
                    font.pixelSize: 13
                }
                SymbolIcon {
                    name: "chevron.up.chevron.down"
                    size: 9
                    color: Style.accent
                }
            }
            background: Rectangle {
                radius: 7
                color: Style.raised
            }
        }
    }

    Popup {
        id: list
        objectName: "choiceList"
        parent: button
        x: (button.width - width) / 2
        y: button.height + 6
        width: 270
        margins: 8
        padding: 6
        focus: true
        // A press on the button is its own: it closes the list without the list reopening.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        background: Rectangle {
            radius: 10
            color: Style.surface
            border.width: 1
            border.color: Style.border
        }

        ColumnLayout {
            width: list.availableWidth
            spacing: 2

            Repeater {
                model: root.options

                delegate: AbstractButton {
                    id: option

                    required property var modelData
                    required property int index
                    readonly property bool current: modelData.id === root.value

                    objectName: "option"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
                    leftPadding: 12
                    rightPadding: 12
                    Accessible.name: modelData.label
                    onClicked: {
                        root.edited(modelData.id); // qmllint disable unqualified
                        list.close();
                    }

                    contentItem: RowLayout {
                        Text {
                            Layout.fillWidth: true
                            text: option.modelData.label
                            elide: Text.ElideRight
                            color: Style.primaryText
                            font.family: Style.fontFamily
                            font.pixelSize: 13
                        }
                        SymbolIcon {
                            objectName: "checkmark"
                            visible: option.current
                            name: "checkmark"
                            size: 11
                            color: Style.accent
                        }
                    }
                    background: Rectangle {
                        objectName: "rowFill"
                        radius: 6
                        color: option.current ? Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, 0.13)
                                              : "transparent"
                    }
                }
            }
        }
    }
}
