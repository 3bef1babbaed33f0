// One effect row: its title and the menu of the category's effects, custom import and volume.
import QtQml
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

RowLayout {
    id: root

    required property PopoverModel model
    required property EffectMenu effect

    signal importSound(string category)
    signal openTab(string tab)

    spacing: 10

    Text {
        Layout.preferredWidth: 46
        text: root.effect.title
        color: Style.muted
        font: Style.detail
    }

    MenuButton {
        id: button
        objectName: "popover.effect." + root.effect.category
        Layout.fillWidth: true
        implicitHeight: 28
        leftPadding: 9
        rightPadding: 9
        text: root.effect.label
        Accessible.name: root.effect.title + " sound"
        Accessible.description: root.effect.value
        menu.margins: 6

        background: Rectangle {
            radius: 7
            color: Qt.rgba(1, 1, 1, 0.055)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.13)
        }

        // Rows only while the menu shows: a long list of custom sounds costs nothing until then.
        Instantiator {
            active: button.menu.visible
            model: root.effect.options
            delegate: PMenuItem {
                id: option
                required property string optionId
                required property string label
                required property bool current

                // Not checkable: the check mark shows the current option, and a click on it
                // commits again.
                text: option.label
                checked: option.current
                onTriggered: root.model.chooseEffect(root.effect.category, option.optionId) // qmllint disable unqualified
            }
            onObjectAdded: (index, object) => button.menu.insertItem(index, object)
            onObjectRemoved: (index, object) => button.menu.removeItem(object)
        }

        PMenuSeparator {}
        PMenuItem {
            text: "Add Custom Sound\u2026"
            onTriggered: root.importSound(root.effect.category)
        }
        PMenuItem {
            text: root.effect.volumeText
            onTriggered: root.openTab("Sound")
        }
    }
}
