import QtQuick
import QtQuick.Controls
import QtTest
import Plinkhaven.App
import Plinkhaven.Ui
import Plinkhaven.UiTest

TestCase {
    id: test

    property Component gridComponent: Component {
        ThemeGrid {}
    }

    function init() {
        failOnWarning(/.*/);
    }

    function makeGrid(settings: var): ThemeGrid {
        const grid = createTemporaryObject(gridComponent, test, {state: TestEnv.makeState({settings: settings})});
        verify(grid);
        grid.width = Qt.binding(() => grid.implicitWidth);
        grid.height = Qt.binding(() => grid.implicitHeight);
        waitForRendering(grid);
        return grid;
    }

    // The cells in grid order: [name, shown name, selected].
    function cells(grid: ThemeGrid): var {
        const shown = [];
        const container = findChild(grid, "themeGrid.cells");
        verify(container);
        for (let i = 0; i < container.children.length; ++i) {
            const cell = container.children[i];
            if (cell.objectName.startsWith("themeCell."))
                shown.push([cell.cellName, cell.Accessible.name, cell.selected]);
        }
        return shown;
    }

    function cell(grid: ThemeGrid, name: string): var {
        const found = findChild(grid, "themeCell." + name);
        verify(found, name);
        return found;
    }

    // The text of the tool tip on screen, if any.
    function shownToolTip(): string {
        const popups = Overlay.overlay.children;
        for (let i = 0; i < popups.length; ++i) {
            if (popups[i].visible && popups[i].contentItem && popups[i].contentItem.text !== undefined)
                return popups[i].contentItem.text;
        }
        return "";
    }

    function test_cellsFollowTheMode_data() {
        return [
            {tag: "keyboard", mode: "keyboard", count: 15, first: "Midnight", chosen: "Ocean"},
            {tag: "keystrokes", mode: "keystrokes", count: 15, first: "Midnight", chosen: "Ocean"},
            {tag: "combo", mode: "combo", count: 9, first: "Pindle", chosen: "Mint"},
            {tag: "Combo is not combo", mode: "Combo", count: 15, first: "Midnight", chosen: "Ocean"}
        ];
    }

    function test_cellsFollowTheMode(data) {
        const grid = makeGrid({visualizerMode: data.mode, theme: "Ocean", comboTheme: "Mint"});
        const shown = cells(grid);
        compare(shown.length, data.count);
        compare(shown[0][0], data.first);
        compare(shown.filter(c => c[2]).map(c => c[0]), [data.chosen]);
        compare(grid.height, data.count === 9 ? 2 * 27 + 5 : 3 * 27 + 10);
    }

    function test_unknownNamesMarkNoCell() {
        const grid = makeGrid({visualizerMode: "keyboard", theme: "Nonesuch", comboTheme: "Nonesuch"});
        compare(cells(grid).filter(c => c[2]).length, 0);
        compare(grid.state.settings.theme, "Nonesuch");
        grid.state.settings.visualizerMode = "combo";
        compare(cells(grid).filter(c => c[2]).length, 0);
    }

    // Each cell is clicked where the user sees it, in a grid made in that mode and in one switched
    // to it, so no delegate may be covered or stale.
    function test_clickStoresTheCellsName_data() {
        return [
            {tag: "keyboard", made: "keyboard", mode: "keyboard", field: "theme", other: "comboTheme"},
            {tag: "combo", made: "combo", mode: "combo", field: "comboTheme", other: "theme"},
            {tag: "keyboard after combo", made: "combo", mode: "keyboard", field: "theme", other: "comboTheme"},
            {tag: "combo after keyboard", made: "keyboard", mode: "combo", field: "comboTheme", other: "theme"}
        ];
    }

    function test_clickStoresTheCellsName(data) {
        const grid = makeGrid({visualizerMode: data.made, theme: "Arctic", comboTheme: "Mint"});
        if (data.mode !== data.made) {
            grid.state.settings.visualizerMode = data.mode;
            waitForRendering(grid);
        }
        const before = grid.state.settings[data.other];
        for (const [name] of cells(grid)) {
            mouseClick(cell(grid, name));
            compare(grid.state.settings[data.field], name);
            verify(cell(grid, name).selected, name);
        }
        compare(grid.state.settings[data.other], before);
    }

    function test_pindleIsShownAsPlinkhavenAndStoredAsPindle() {
        const grid = makeGrid({visualizerMode: "keyboard", theme: "Neon"});
        const pindle = cell(grid, "Pindle");
        compare(pindle.Accessible.name, "Plinkhaven");
        mouseMove(pindle);
        tryVerify(() => shownToolTip() === "Plinkhaven");
        mouseClick(pindle);
        compare(grid.state.settings.theme, "Pindle");
    }

    function itemsUnder(item: Item): int {
        let count = 0;
        for (let i = 0; i < item.children.length; ++i)
            count += 1 + itemsUnder(item.children[i]);
        return count;
    }

    // A page made again makes every cell again: a cell is its button and one picture of its look.
    function test_eachCellIsOnePicture_data() {
        return [{tag: "keyboard", mode: "keyboard"}, {tag: "combo", mode: "combo"}];
    }

    function test_eachCellIsOnePicture(data) {
        const grid = makeGrid({visualizerMode: data.mode});
        for (const [name] of cells(grid))
            verify(itemsUnder(cell(grid, name)) <= 3, name + ": " + itemsUnder(cell(grid, name)) + " items");
    }

    function test_theChosenCellCommitsAgain() {
        const grid = makeGrid({visualizerMode: "combo", comboTheme: "Mint"});
        const published = createTemporaryObject(spyComponent, test, {target: grid.state});
        mouseClick(cell(grid, "Mint"));
        compare(published.count, 1);
        compare(grid.state.settings.comboTheme, "Mint");
    }

    // As on the Visualizer page: on a card's colour, 16 from its edges.
    property Component cardComponent: Component {
        Rectangle {
            id: card

            required property AppState state

            width: 360
            height: cardGrid.implicitHeight + 32
            color: Style.surface

            ThemeGrid {
                id: cardGrid
                x: 16
                y: 16
                width: card.width - 32
                height: implicitHeight
                state: card.state
            }
        }
    }

    function test_screenshots() {
        for (const [mode, name] of [["keyboard", "theme-grid-keyboard"], ["combo", "theme-grid-combo"]]) {
            const card = createTemporaryObject(cardComponent, test, {
                state: TestEnv.makeState({settings: {visualizerMode: mode, theme: "Neon", comboTheme: "Pindle"}})
            });
            verify(card);
            waitForRendering(card);
            TestEnv.shot(card, name);
            card.destroy();
        }
    }

    property Component spyComponent: Component {
        SignalSpy {
            signalName: "settingsPublished"
        }
    }

    width: 400
    height: 240
    visible: true
    name: "ThemeGrid"
    when: windowShown
}
