// A row of a settings card: the title, its detail, the control at the row's end and the row's
// margins. The toggle, slider and choice rows and the rows a page builds around a control of its
// own are all made on it, so what every row shows is decided here.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Item {
    id: root

    property string title
    property string detail
    /// Tops aligned instead of centres, for rows whose detail runs over several lines.
    property bool alignToTitle: false
    /// The detail under the whole row, control included, instead of under the title.
    property bool detailBelow: false
    /// The title takes the room the control leaves and wraps in it; otherwise the control does.
    property bool titleFills: true
    /// The title's text role.
    property font titleRole: Style.bodyMedium
    /// Between the title and the control, and between the control's own parts.
    property real spacing: 24
    /// Above and below the content.
    property real padding: 16
    property real minimumHeight: 56
    /// The control at the row's end.
    default property alias trailing: end.data

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth + 32
    implicitHeight: Math.max(root.minimumHeight, column.implicitHeight + 2 * root.padding)

    // A row disabled by itself fades as a whole, once: its control's parent is then disabled too,
    // so the control does not fade again.
    DisabledLook {
        id: look
        control: root
    }

    // The texts fade in their colour rather than under an opacity: the software renderer draws a
    // text under an opacity below 1 through a much slower blend than the same text drawn opaque.
    function faded(color: color): color {
        return Qt.rgba(color.r, color.g, color.b, color.a * look.opacity);
    }

    // The detail, made only where the row shows one: most rows have none, and every row is made
    // anew with its page.
    component DetailSlot: Loader {
        id: slot

        property string text
        property color color

        Layout.fillWidth: true
        visible: slot.active
        sourceComponent: Component {
            SettingDetail {
                text: slot.text // qmllint disable unqualified
                color: slot.color // qmllint disable unqualified
            }
        }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: root.spacing

            ColumnLayout {
                Layout.fillWidth: root.titleFills
                Layout.alignment: root.alignToTitle ? Qt.AlignTop : Qt.AlignVCenter
                spacing: 4

                Text {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: root.title
                    wrapMode: Text.Wrap
                    color: root.faded(Style.primaryText)
                    font: root.titleRole
                }
                DetailSlot {
                    active: !root.detailBelow && root.detail !== ""
                    text: root.detail
                    color: root.faded(Style.secondaryText)
                }
            }
            RowLayout {
                id: end
                opacity: look.opacity
                Layout.fillWidth: !root.titleFills
                Layout.alignment: root.alignToTitle ? Qt.AlignTop : Qt.AlignVCenter
                spacing: root.spacing
            }
        }
        DetailSlot {
            active: root.detailBelow && root.detail !== ""
            text: root.detail
            color: root.faded(Style.secondaryText)
        }
    }
}
