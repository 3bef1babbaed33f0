// The imported sounds of one category: each can be renamed, auditioned, removed and given a
// release sound of its own; a last row imports a new one.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property AppState state
    /// The page's model: the name field's paste check.
    required property SoundPageModel page
    required property string title
    /// "mouse" or "enter".
    required property string category

    /// The row acted on last: a sound's id, or "add" for the import row.
    property string actedOn
    /// Where the page's failure shows beside its row: the row acted on as it came, "" for none.
    property string errorOn

    objectName: "custom." + root.category
    spacing: 8

    Connections {
        target: root.state
        function onErrorChanged() {
            root.errorOn = root.state.error !== "" ? root.actedOn : "";
        }
    }

    GroupTitle {
        Layout.fillWidth: true
        text: root.title
    }

    SettingsCard {
        Layout.fillWidth: true

        // Rows are made for the stretch of the list the page's scrolling area shows, never for the
        // rest: a hand-edited file may list thousands. The stretch is as tall as all rows; the
        // view inside it covers only the part in sight.
        Item {
            id: stretch

            /// The page's scrolling area, found once the page stands in it; until then only the
            /// first row is made.
            property Flickable viewport: null
            readonly property real listTop: {
                void root.y; // read again when the group moves on the page
                return stretch.viewport ? stretch.mapToItem(stretch.viewport.contentItem, 0, 0).y : 0;
            }
            readonly property real shownFrom: stretch.viewport
                ? Math.min(Math.max(stretch.viewport.contentY - stretch.listTop, 0), Math.max(rows.contentHeight - 1, 0)) : 0
            readonly property real shownTo: stretch.viewport
                ? Math.min(Math.max(stretch.viewport.contentY + stretch.viewport.height - stretch.listTop, 0), rows.contentHeight)
                : 0

            function findViewport() {
                for (let above = stretch.parent; above; above = above.parent) {
                    const flickable = above as Flickable;
                    if (flickable) {
                        stretch.viewport = flickable;
                        return;
                    }
                }
            }

            Layout.fillWidth: true
            implicitHeight: rows.contentHeight
            // The page is put in its scrolling area after it is made: looked for once that is done.
            Timer {
                interval: 0
                running: true
                onTriggered: stretch.findViewport()
            }

            ListView {
                id: rows
                width: stretch.width
                y: stretch.shownFrom
                // At least one row is made, so the view knows how tall the whole list is.
                height: Math.max(stretch.shownTo - stretch.shownFrom, 1)
                contentY: stretch.shownFrom
                interactive: false
                model: CustomSoundFilter {
                    sounds: root.state.customSounds
                    category: root.category
                }

                delegate: CustomSoundRow {
                    required property var model

                    width: ListView.view.width
                    state: root.state // qmllint disable unqualified
                    page: root.page // qmllint disable unqualified
                    category: root.category // qmllint disable unqualified
                    soundId: model.id
                    error: root.errorOn === model.id ? root.state.error : "" // qmllint disable unqualified
                    onActed: root.actedOn = model.id // qmllint disable unqualified
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16

            PAbstractButton {
                objectName: "custom." + root.category + ".add"
                text: "Add custom sound"
                onClicked: {
                    root.actedOn = "add";
                    root.state.imports.importSound(root.category, false, "");
                }

                contentItem: Row {
                    spacing: 6

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "plus.circle.fill"
                        size: 13
                        color: Style.accent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Add custom sound"
                        color: Style.accent
                        font: Style.body
                    }
                }
                background: Item {}
            }
            Item {
                Layout.fillWidth: true
            }
        }
        RowError {
            objectName: "custom." + root.category + ".error"
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            text: root.errorOn === "add" ? root.state.error : ""
        }
    }
}
