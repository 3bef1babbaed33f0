// One switch profile in the popover's list: badge, name and brand; strong fill when selected,
// a faint one under the pointer. The list is one Tab stop, at the selected row; Up and Down go
// through the rows.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

PAbstractButton {
    id: root

    required property string profileId
    required property string name
    required property string brand
    required property string color
    required property bool selected
    required property string label
    required property string help
    required property int index

    // The row `at` of the list, scrolled into view, takes the keyboard focus.
    function focusRow(at: int) {
        const view = root.ListView.view;
        if (at < 0 || at >= view.count)
            return;
        view.positionViewAtIndex(at, ListView.Contain);
        view.itemAtIndex(at)?.forceActiveFocus(Qt.TabFocusReason);
    }

    objectName: "popover.switch." + profileId
    radius: 7
    implicitHeight: 32
    leftPadding: 8
    rightPadding: 8
    hoverEnabled: true
    hoverLayer: false
    focusPolicy: root.selected ? Qt.StrongFocus : Qt.ClickFocus
    Keys.onUpPressed: root.focusRow(root.index - 1)
    Keys.onDownPressed: root.focusRow(root.index + 1)
    Accessible.role: Accessible.ListItem
    Accessible.name: label
    Accessible.selected: selected
    toolTip: help

    contentItem: RowLayout {
        spacing: 9

        SwitchBadge {
            profileColor: root.color
            size: 14
        }
        Text {
            Layout.fillWidth: true
            text: root.name
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Style.popoverText
            font: root.selected ? Style.detailMedium : Style.detail
        }
        Text {
            Layout.leftMargin: 4
            text: root.brand
            maximumLineCount: 1
            color: root.selected ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(Style.muted.r, Style.muted.g, Style.muted.b, 0.65)
            font: Style.small
        }
    }

    background: Rectangle {
        objectName: "fill"
        radius: 7
        color: root.selected ? Style.accentStrong : Qt.rgba(1, 1, 1, root.hovered ? 0.06 : 0)
    }
}
