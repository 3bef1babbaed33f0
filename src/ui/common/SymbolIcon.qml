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
    // The linter of Qt 6.4 has no type for sourceSize; the provider renders at this box.
    // qmllint disable
    sourceSize: Qt.size(box, box)
    // qmllint enable
    source: name === "" ? "" : Assets.symbol(name, color)
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
