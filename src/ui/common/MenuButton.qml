// A button that opens a menu of PMenuItem rows under itself, showing the current choice.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

Button {
    id: root

    default property alias items: menu.contentData
    property alias menu: menu
    readonly property int chevronSize: 9
    /// Shown when the pointer rests on the button.
    property string toolTip

    implicitHeight: 24
    leftPadding: 8
    rightPadding: 6
    hoverEnabled: true
    onClicked: menu.opened ? menu.close() : menu.popup(root, 0, root.height + 2)
    // Return and Enter open the menu, as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    // Sized by the label's own width, never by the width it is given: a host that leaves the width
    // to the button gets the whole choice, a narrower one an elided choice.
    contentItem: Face {
        text: root.text
        active: root.enabled
        chevronSize: root.chevronSize
    }

    background: Rectangle {
        radius: 5
        color: root.down || menu.opened ? Qt.lighter(Style.raised, 1.2)
                                        : root.hovered && root.enabled ? Qt.lighter(Style.raised, 1.1) : Style.raised
        border.width: 1
        border.color: Style.border
        opacity: look.opacity
    }

    DisabledLook {
        id: look
        control: root
    }

    FocusRing {
        control: root
        radius: 7
    }

    LazyToolTip {
        control: root
        text: root.toolTip
        shown: root.hovered && !menu.opened
    }

    // A window hidden with its menu open shows it closed when it comes back.
    Connections {
        target: root.Window.window
        function onVisibleChanged() {
            if (!root.Window.window.visible)
                menu.close();
        }
    }

    Menu {
        id: menu
        padding: 4
        // As wide as the widest row (label and shortcut column), never wider than the window.
        implicitWidth: Math.min(Math.max(root.width, widestRow + leftPadding + rightPadding),
                                Window.window ? Window.window.width - 2 * Math.max(margins, 0) : Infinity)

        readonly property real widestRow: {
            let widest = 0;
            for (let i = 0; i < count; ++i) {
                const row = itemAt(i);
                if (row)
                    widest = Math.max(widest, row.implicitWidth);
            }
            return widest;
        }

        background: Rectangle {
            radius: 7
            color: Style.surface
            border.width: 1
            border.color: Style.border
        }

        delegate: PMenuItem {}
    }

    component Face: Item {
        id: face

        property string text
        property bool active: true
        property int chevronSize: 9

        implicitWidth: label.implicitWidth + 6 + chevron.width
        implicitHeight: Math.max(label.implicitHeight, chevron.height)

        Text {
            id: label
            objectName: "menuButton.label"
            anchors.verticalCenter: parent.verticalCenter
            width: face.width - 6 - chevron.width
            text: face.text
            elide: Text.ElideRight
            color: face.active ? Style.primaryText : Style.secondaryText
            font: Style.detail
        }

        SymbolIcon {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            name: "chevron.up.chevron.down"
            size: face.chevronSize
            color: Style.secondaryText
        }
    }
}
