// The keyboard drawn key by key: keys light while down and carry a mark while they have settings
// of their own. A click on a key, or a choice under "Additional keys", plays the key and opens its
// panel. One panel serves every key; it moves to the key chosen last.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Plinkhaven.App
import Plinkhaven.Ui

Item {
    id: root

    required property AppState state
    /// The key whose panel is open, -1 for none.
    property int selected: -1
    /// The key the Tab key stops at: the keyboard is one stop, the key focused last; -1 the first.
    property int tabStop: -1
    readonly property KeyCapModel capModel: KeyCapModel {
        // A hidden window follows no keys; shown again, it reads which are down.
        seams: AppStateSeams {
            state: !root.Window.window || root.Window.visibility !== Window.Hidden ? root.state : null
        }
        width: root.width
    }

    function select(code: int) {
        root.selected = code;
        root.state.previews.previewKey(code, true);
    }

    /// Where an arrow, Home or End leads from `cap` (PAbstractButton's group hook).
    function arrowTarget(cap: Item, key: int): Item {
        const code = root.capModel.movedFocus((cap as KeyCap).code, key);
        return code < 0 ? null : root.capOf(code);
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
        const focused = root.Window.activeFocusItem as T.Control;
        popover.returnFocus = focused?.visualFocus ? focused : null;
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
            required property int index

            // The one Tab stop of the keyboard.
            // qmllint disable unqualified
            focusPolicy: cap.code === root.tabStop || (root.tabStop < 0 && cap.index === 0) ? Qt.TabFocus : Qt.NoFocus
            onActiveFocusChanged: {
                if (cap.activeFocus)
                    root.tabStop = cap.code;
            }
            // qmllint enable unqualified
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
        /// Beside its key, where the key stays in sight (KeyPanelGeometry.place, in the window).
        property var place: ({side: "below", x: 0, y: 0, arrowX: 0, arrowY: 0})
        /// The control the keyboard opened the panel from, which has the focus back on closing.
        property Item returnFocus
        /// The key's frame in the window when the panel was placed.
        property rect key
        /// How far the arrow reaches toward the key: the gap between them, less a pixel.
        readonly property real arrowDepth: 7

        /// Places the panel for its key's present frame and the panel's present size.
        function placeBesideKey() {
            const cap = popover.parent;
            const window = root.Window.contentItem;
            if (!cap || !window)
                return;
            popover.key = cap.mapToItem(window, 0, 0, cap.width, cap.height);
            popover.place = KeyPanelGeometry.place(popover.key, Qt.size(popover.width, popover.height),
                                                   Qt.rect(8, 8, window.width - 16, window.height - 16));
        }

        objectName: "editor.popover"
        // In the key's coordinates, so that the panel follows its key as the page scrolls.
        x: Math.round(popover.place.x - popover.key.x)
        y: Math.round(popover.place.y - popover.key.y)
        width: 234
        padding: 16
        margins: 8
        onAboutToShow: popover.placeBesideKey()
        onHeightChanged: {
            if (popover.visible)
                popover.placeBesideKey();
        }
        focus: true
        // Not modal: a press on another key closes this and goes on to that key.
        modal: false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: {
            if (root.selected !== popover.openedFor)
                return;
            root.selected = -1;
            // Opened from the keyboard: the keyboard goes on from the key, once the popup has
            // handed its focus back, unless it went on elsewhere.
            const back = popover.returnFocus;
            popover.returnFocus = null;
            if (back)
                Qt.callLater(() => {
                    const now = root.Window.activeFocusItem;
                    if (!now || now === root.Window.contentItem)
                        back.forceActiveFocus(Qt.TabFocusReason);
                });
        }

        background: KeyPanelOutline {
            side: popover.place.side
            arrow: Qt.point(popover.place.arrowX, popover.place.arrowY)
            depth: popover.arrowDepth
        }

        contentItem: KeyPopover {
            state: root.state
            code: popover.openedFor
        }
    }
}
