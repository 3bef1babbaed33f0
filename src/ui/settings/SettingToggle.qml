// A settings row with a switch: title, optional detail, and the switch at its natural size. It
// shows `value` and emits edited(); the caller commits, and the switch keeps following `value`.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Item {
    id: root

    property string title
    property string detail
    /// Tops aligned instead of centres, for rows whose detail runs over several lines.
    property bool alignToTitle: false
    property bool value
    readonly property alias control: toggle

    signal edited(bool value)

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 32
    implicitHeight: Math.max(56, row.implicitHeight + 32)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 24

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: root.alignToTitle ? Qt.AlignTop : Qt.AlignVCenter
            spacing: 4
            opacity: root.enabled ? 1 : 0.5

            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: root.title
                wrapMode: Text.Wrap
                color: Style.primaryText
                font.family: Style.fontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            SettingDetail {
                visible: root.detail !== ""
                text: root.detail
            }
        }

        PSwitch {
            id: toggle
            objectName: "switch"
            Layout.alignment: root.alignToTitle ? Qt.AlignTop : Qt.AlignVCenter
            value: root.value
            Accessible.name: root.title
            onEdited: (on) => root.edited(on)
        }
    }
}
