// An image file from a resources folder, read once for the whole process. Takes no room and shows
// nothing when the file cannot be read (a failed image has no implicit size).
import QtQuick
import Plinkhaven.Ui

Image {
    id: root

    property string name
    property url resources
    property bool stretch: false
    readonly property bool ready: status === Image.Ready

    source: Assets.url(resources, name)
    fillMode: stretch ? Image.Stretch : Image.PreserveAspectFit
    smooth: true
    mipmap: true
    visible: ready
}
