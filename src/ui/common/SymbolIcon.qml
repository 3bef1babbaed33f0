// A symbol of our own set, tinted in one colour, in a square box of round(size × 1.2).
import QtQuick
import Plinkhaven.Ui

Image {
    id: root

    property string name
    property real size: 13
    property color color: Style.primaryText
    readonly property int box: Math.round(size * 1.2)

    width: box
    height: box
    sourceSize.width: box
    sourceSize.height: box
    source: name === "" ? "" : Assets.symbol(name, color)
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
