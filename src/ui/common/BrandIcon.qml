// The application icon, from the Brand folder beside the sound resources folder.
import QtQuick
import Plinkhaven.Ui

Item {
    id: root

    /// The sound resources folder ("Original"), as the central state gives it.
    property url resources

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: "Plinkhaven"

    AssetImage {
        id: image
        objectName: "brandImage"
        anchors.fill: parent
        name: "PlinkhavenIcon.png"
        resources: Assets.sibling(root.resources, "Brand")
    }
}
