// The keyboard drawn key by key: keys light while down and carry a mark while they have settings
// of their own. A click on a key, or a choice under "Additional keys", plays the key and opens its
// panel. One panel serves every key; it moves to the key chosen last.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.App
import Plinkhaven.Ui

Item {
    id: root

    required property AppState state
    /// The key whose panel is open, -1 for none.
    property int selected: -1
    readonly property KeyCapModel capModel: KeyCapModel {
        seams: AppStateSeams {
            state: root.state
        }
        width: root.width
    }

    function select(code: int) {
        root.selected = code;
        root.state.previews.previewKey(code, true);
    }

    /// The drawn cap of `code`, or null for a key under "Additional keys".
    function capOf(code: int): Item {
        for (let i = 0; i < keys.count; ++i) {
            const cap = keys.itemAt(i) as KeyCap;
            if (cap && cap.code === code)
                return cap;
        }
        return null;
    }

    objectName: "settings.keyboardEditor"
    implicitHeight: 196
    onSelectedChanged: {
        if (root.selected < 0) {
            popover.close();
            return;
        }
        popover.parent = root.capOf(root.selected) ?? additional;
        popover.openedFor = root.selected;
        popover.open();
    }

    Repeater {
        id: keys
        model: root.capModel.caps

        delegate: KeyCap {
            id: cap

            // The frame's roles share Item's names, so they are read off the row.
            required property var model

            x: cap.model.x
            y: cap.model.y
            width: cap.model.w
            height: cap.model.h
            onClicked: root.select(cap.code) // qmllint disable unqualified
        }
    }

    MenuButton {
        id: additional
        objectName: "editor.additional"
        anchors.right: parent.right
        y: 174
        height: 22
        text: "Additional keys"
        background: Rectangle {
            radius: 5
            color: additional.down || additional.menu.opened ? Style.raised : "transparent"
        }

        Instantiator {
            model: root.capModel.additional
            delegate: PMenuItem {
                id: key

                required property int code
                required property string title

                objectName: "editor.additional." + key.code
                text: key.title
                onTriggered: root.select(key.code) // qmllint disable unqualified
            }
            onObjectAdded: (index, object) => additional.menu.insertItem(index, object as MenuItem)
        }
    }

    Popup {
        id: popover

        /// The key this opening shows; kept apart from `selected`, which may already name the next.
        property int openedFor: -1

        objectName: "editor.popover"
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? parent.height + 4 : 0
        width: 234
        padding: 16
        // Inside the window: a key near its bottom gets its panel pushed up over the keyboard.
        margins: 8
        focus: true
        // Not modal: a press on another key closes this and goes on to that key.
        modal: false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: {
            if (root.selected === popover.openedFor)
                root.selected = -1;
        }

        background: Rectangle {
            radius: 10
            color: Style.surface
            border.width: 1
            border.color: Style.border
        }

        contentItem: KeyPopover {
            state: root.state
            code: popover.openedFor
        }
    }
}
