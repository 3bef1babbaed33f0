// The popover's header: brand icon, name, the clickable status line and the on/off switch.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

RowLayout {
    id: root

    required property AppState state
    required property PopoverModel model

    spacing: 10

    BrandIcon {
        Layout.preferredWidth: 34
        Layout.preferredHeight: 34
        resources: root.state.resources
    }

    ColumnLayout {
        // Takes what the icon and the switch leave; a long status is elided, never wraps.
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        spacing: 3

        Text {
            text: "Plinkhaven"
            color: Style.popoverText
            font: Style.cardTitle
        }

        PAbstractButton {
            id: statusButton
            objectName: "popover.status"
            Layout.fillWidth: true
            implicitHeight: contentItem.implicitHeight
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: root.model.status
            toolTip: root.model.status
            onClicked: root.model.clickStatus()

            contentItem: Text {
                objectName: "popover.statusText"
                text: root.model.status
                color: Style.muted
                font: Style.caption
                maximumLineCount: 1
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
            background: Item {}
        }
    }

    PSwitch {
        objectName: "popover.enabled"
        Layout.leftMargin: 4
        value: root.state.settings.enabled
        controlSize: "small"
        Accessible.name: "Typing sounds"
        toolTip: root.model.enableHelp
        onEdited: (value) => root.model.setEnabled(value)
    }
}
