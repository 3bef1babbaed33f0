// Chooses a switch profile: a button with the chosen profile's badge and name that opens a list
// of the offered profiles grouped by brand. Choosing a row emits chosen(); the caller commits it
// and `selection` follows through the caller's binding. The open list holds the keyboard: Up and
// Down move between the profiles, Return chooses, Escape closes, and the button has the focus back.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

Item {
    id: root

    /// A list model of profiles with the roles id, brand, name and color.
    required property var profiles // var: any item model is taken, and QML has no name for their base
    property string selection
    property bool open: false
    readonly property alias popup: popup
    readonly property alias list: list
    readonly property alias rows: rows

    signal chosen(string id)

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    // The list goes with what holds the picker: a panel that closes takes it along.
    onVisibleChanged: {
        if (!root.visible)
            root.open = false;
    }

    PickerModel {
        id: rows
        source: root.profiles
        selection: root.selection
    }

    PAbstractButton {
        id: button
        objectName: "picker.button"
        anchors.fill: parent
        padding: 2
        Accessible.role: Accessible.Button
        Accessible.name: rows.shownName
        onClicked: root.open = !root.open

        contentItem: Row {
            spacing: 5
            opacity: 0.85

            SwitchBadge {
                objectName: "picker.badge"
                anchors.verticalCenter: parent.verticalCenter
                profileColor: rows.shownColor
                size: 13
            }
            Text {
                objectName: "picker.name"
                anchors.verticalCenter: parent.verticalCenter
                text: rows.shownName
                color: Style.primaryText
                font: Style.bodyMedium
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.up.chevron.down"
                size: 8
                color: Style.secondaryText
            }
        }
        background: Item {}
    }

    Popup {
        id: popup
        objectName: "picker.popup"
        y: button.height
        padding: 0
        visible: root.open
        // Escape reaches the innermost pop-up first: the list, then a panel holding it.
        focus: true
        // A press on the button is not outside: the button's own click closes the list.
        closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnEscape
        onAboutToShow: list.keyboard = button.visualFocus
        onClosed: {
            root.open = false;
            // The focus the list held went back to the window: it goes on to the button.
            if (button.Window.activeFocusItem === button.Window.contentItem)
                button.forceActiveFocus(list.keyboard ? Qt.TabFocusReason : Qt.PopupFocusReason);
        }
        onOpened: {
            // Laid out by now: centring earlier lands on the wrong row.
            list.forceLayout();
            list.currentIndex = rows.indexOf(root.selection);
            list.positionViewAtIndex(list.currentIndex, ListView.Center);
            list.forceActiveFocus();
        }

        background: Rectangle {
            color: Style.surface
            radius: 8
            border.width: 1
            border.color: Style.border
        }

        Rectangle {
            implicitWidth: 260
            implicitHeight: 320
            color: Qt.rgba(0, 0, 0, 0.25)

            PListView {
                id: list
                objectName: "picker.list"
                anchors.fill: parent
                bottomMargin: 10
                // Rows are made while the list shows: a closed picker on a page costs only its button.
                model: popup.visible ? rows : null
                highlightMoveDuration: 0
                /// The keyboard opened the list or has moved in it: the current row shows its ring.
                property bool keyboard: false

                // The next profile row `by` rows on, over the brand headers; the same row at the ends.
                function step(by: int) {
                    list.keyboard = true;
                    const from = list.currentIndex;
                    for (let at = from + by; at >= 0 && at < list.count; at += by) {
                        list.currentIndex = at;
                        if (!list.currentItem.isHeader)
                            return;
                    }
                    list.currentIndex = from;
                }

                Keys.onUpPressed: list.step(-1)
                Keys.onDownPressed: list.step(1)
                Keys.onReturnPressed: list.choose(list.currentItem)
                Keys.onEnterPressed: list.choose(list.currentItem)
                Keys.onSpacePressed: list.choose(list.currentItem)
                Keys.onEscapePressed: popup.close()

                // Chooses the profile of `row`, one of the list's items; a brand header chooses nothing.
                function choose(row: var) {
                    if (!row || row.isHeader)
                        return;
                    root.chosen(row.profileId);
                    popup.close();
                }

                delegate: Item {
                    id: slot

                    required property bool isHeader
                    required property string brand
                    required property string profileId
                    required property string name
                    required property string color
                    required property bool checked

                    width: ListView.view.width
                    height: slot.isHeader ? header.implicitHeight : 25

                    Text {
                        id: header
                        objectName: "picker.header"
                        visible: slot.isHeader
                        text: slot.brand
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 12
                        bottomPadding: 4
                        color: Style.secondaryText
                        font: Style.captionStrong
                    }

                    PAbstractButton {
                        objectName: slot.isHeader ? "" : "picker.row." + slot.profileId
                        anchors.fill: parent
                        visible: !slot.isHeader
                        leftPadding: 12
                        rightPadding: 12
                        Accessible.role: Accessible.ListItem
                        Accessible.name: slot.name
                        Accessible.selected: slot.checked
                        radius: 4
                        // The list holds the keyboard; a row shows the ring while it is current.
                        focusPolicy: Qt.NoFocus
                        onClicked: {
                            root.chosen(slot.profileId); // qmllint disable unqualified
                            popup.close();
                        }

                        contentItem: Row {
                            spacing: 6

                            SwitchBadge {
                                anchors.verticalCenter: parent.verticalCenter
                                profileColor: slot.color
                                size: 13
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 260 - 24 - 13 - 12 - Math.round(11 * 1.2)
                                text: slot.name
                                elide: Text.ElideRight
                                color: Style.primaryText
                                font: Style.bodyMedium
                            }
                            SymbolIcon {
                                objectName: "picker.check"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: slot.checked
                                name: "checkmark"
                                size: 11
                                color: Style.primaryText
                            }
                        }
                        background: Item {}

                        FocusRing {
                            shown: slot.ListView.isCurrentItem && list.activeFocus && list.keyboard // qmllint disable unqualified
                            spread: -1
                            radius: 4
                        }
                    }
                }
            }
        }
    }
}
