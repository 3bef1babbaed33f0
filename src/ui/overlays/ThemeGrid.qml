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

                // One picture per look, drawn once: the counter on its dark box for a combo
                // colour, three keys on the plate for a keyboard theme.
                background: ThemeSwatchItem {
                    combo: picker.combo // qmllint disable unqualified
                    fill: cell.fill
                    keyColor: cell.keyColor
                    selected: cell.selected
                }
            }
        }
    }
}
