// The symbol of a settings tab in a fixed 22 × 22 box, in the colour of its surroundings.
import QtQuick
import Plinkhaven.Ui

Item {
    id: root

    /// A tab name; any other text shows a cross.
    property string title
    property color color: Style.primaryText
    readonly property string symbol: SettingsFormat.categorySymbol(title)

    implicitWidth: 22
    implicitHeight: 22
    Accessible.ignored: true

    SymbolIcon {
        anchors.centerIn: parent
        name: root.symbol
        size: 15
        color: root.color
    }
}
