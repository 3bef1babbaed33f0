// The switch section: caption, favourites menu, and the list of switch profiles with the selected
// one centred.
import QtQml
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property PopoverModel model

    // Centres the selected row, then moves to the nearest row boundary so no row is cut under the
    // caption (rounding down where rounding up would pass the end).
    function centreSelection() {
        list.positionViewAtIndex(root.model.selectedIndex, ListView.Center);
        const row = list.itemAtIndex(root.model.selectedIndex);
        if (!row)
            return;
        const pitch = row.height + list.spacing;
        const steps = (list.contentY - list.originY) / pitch;
        const end = list.originY + Math.max(0, list.contentHeight - list.height);
        const rounded = list.originY + Math.round(steps) * pitch;
        list.contentY = rounded <= end ? rounded : list.originY + Math.floor(steps) * pitch;
    }

    spacing: 7

    RowLayout {
        Layout.fillWidth: true

        SectionTitle {
            title: "Switch"
        }
        Item {
            Layout.fillWidth: true
        }
        MenuButton {
            id: favorites
            objectName: "popover.favorites"
            implicitWidth: 22
            implicitHeight: 18
            padding: 0
            Accessible.name: "Favorite sounds"
            toolTip: "Save or recall a favorite sound"
            hoverEnabled: true
            menu.margins: 6
            menu.implicitWidth: 220

            contentItem: Item {
                SymbolIcon {
                    objectName: "popover.star"
                    anchors.centerIn: parent
                    name: root.model.starFilled ? "star.fill" : "star"
                    size: 12
                    color: Style.accent
                }
            }
            background: Item {}

            PMenuItem {
                text: root.model.favoriteToggleText
                enabled: root.model.canToggleFavorite
                onTriggered: root.model.toggleFavorite()
            }
            Instantiator {
                model: root.model.favorites.count > 0 ? 1 : 0
                delegate: PMenuSeparator {}
                onObjectAdded: (index, object) => favorites.menu.insertItem(1, object)
                onObjectRemoved: (index, object) => favorites.menu.removeItem(object)
            }
            Instantiator {
                model: root.model.favorites
                delegate: PMenuItem {
                    required property int index
                    required property string title
                    text: title
                    onTriggered: root.model.applyFavorite(index) // qmllint disable unqualified
                }
                onObjectAdded: (index, object) => favorites.menu.insertItem(2 + index, object)
                onObjectRemoved: (index, object) => favorites.menu.removeItem(object)
            }
        }
    }

    PListView {
        id: list
        objectName: "popover.switches"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 96
        spacing: 2
        // Rows are made as they scroll in, so an opening makes only the visible ones.
        cacheBuffer: 0
        model: root.model.switches
        onHeightChanged: root.centreSelection()
        Component.onCompleted: root.centreSelection()

        delegate: StatusSwitchRow {
            id: switchRow
            width: ListView.view.width - 6
            onClicked: root.model.selectProfile(switchRow.profileId) // qmllint disable unqualified
        }
    }

    Connections {
        target: root.model
        function onSelectedIndexChanged() { root.centreSelection(); }
    }
}
