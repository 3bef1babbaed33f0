// The visualizer's colour picker: "Theme" and a five-column grid of swatch buttons, the combo
// colours while the visualizer counts combos, else the keyboard themes. A click stores the cell's
// name, also when it is already the chosen one.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

Item {
    id: root

    required property AppState state

    objectName: "visualizer.themeGrid"
    implicitWidth: title.implicitWidth + 8 + grid.implicitWidth
    implicitHeight: Math.max(title.implicitHeight, grid.implicitHeight)

    ThemeGridModel {
        id: picker
        seams: AppStateSeams {
            state: root.state
        }
    }

    Text {
        id: title
        text: "Theme"
        color: Style.secondaryText
        font: Style.body
    }

    Grid {
        id: grid
        objectName: "themeGrid.cells"
        anchors.right: parent.right
        columns: 5
        spacing: 5

        Repeater {
            model: picker.cells

            delegate: PAbstractButton {
                id: cell

                required property string cellName
                required property string shownName
                required property color fill
                required property color keyColor
                required property bool selected

                objectName: "themeCell." + cell.cellName
                radius: 5
                arrowColumns: grid.columns // qmllint disable unqualified
                width: 40
                height: 27
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: cell.shownName
                Accessible.checkable: true
                Accessible.checked: cell.selected
                toolTip: cell.shownName
                onClicked: picker.choose(cell.cellName) // qmllint disable unqualified

                background: Item {
                    // A combo colour: the counter on a dark box, ringed while chosen.
                    Rectangle {
                        visible: picker.combo // qmllint disable unqualified
                        anchors.centerIn: parent
                        width: 38
                        height: 27
                        radius: 4
                        color: Qt.rgba(0, 0, 0, 0.15)
                        border.width: 1
                        border.color: cell.selected ? Qt.rgba(1, 1, 1, 0.7) : "transparent"

                        ComboGlyphItem {
                            anchors.centerIn: parent
                            count: 9
                            color: cell.fill
                            glyphSize: 14
                        }
                    }
                    // A keyboard theme: three keys on its plate, always ringed, brighter while chosen.
                    Rectangle {
                        visible: !picker.combo // qmllint disable unqualified
                        anchors.fill: parent
                        radius: 5
                        color: "transparent"
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, cell.selected ? 0.7 : 0.08)

                        Rectangle {
                            anchors.centerIn: parent
                            width: 36
                            height: 23
                            radius: 4
                            color: cell.fill

                            Row {
                                anchors.centerIn: parent
                                spacing: 2

                                Repeater {
                                    model: 3

                                    Rectangle {
                                        width: 6
                                        height: 8
                                        radius: 1
                                        color: cell.keyColor // qmllint disable unqualified
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
