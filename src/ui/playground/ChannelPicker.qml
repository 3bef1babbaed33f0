// The channel picker: one segment per channel, the page's channel selected.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Rectangle {
    id: root

    required property PlaygroundModel studio

    objectName: "playground.channel"
    implicitHeight: 24
    radius: 6
    color: Style.raised
    border.width: 1
    border.color: Style.border
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Sound to shape"

    RowLayout {
        anchors.fill: parent
        anchors.margins: 2
        spacing: 2

        Repeater {
            model: root.studio.channels
            delegate: PAbstractButton {
                id: segment
                required property string modelData
                readonly property bool selected: segment.modelData === root.studio.channel // qmllint disable unqualified

                objectName: "playground.channel." + segment.modelData
                radius: 4
                arrowRow: true
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: segment.modelData
                Accessible.role: Accessible.PageTab
                Accessible.name: segment.text
                Accessible.selected: segment.selected
                onClicked: root.studio.setChannel(segment.modelData) // qmllint disable unqualified

                contentItem: Text {
                    text: segment.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: segment.selected ? "white" : Style.primaryText
                    font: segment.selected ? Style.detailStrong : Style.detail
                }
                background: Rectangle {
                    radius: 4
                    color: segment.selected ? Style.accentStrong : "transparent"
                }
            }
        }
    }
}
