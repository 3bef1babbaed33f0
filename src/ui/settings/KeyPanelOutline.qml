// The key panel's face: the panel and its arrow toward the key as one outline, so the arrow is
// drawn in the panel's own fill and border and reads as part of it.
import QtQuick
import QtQuick.Shapes
import Plinkhaven.Ui

Item {
    id: root

    /// The side of the key the panel stands on: "below", "above", "right" or "left".
    property string side: "below"
    /// Where the arrow leaves the edge that faces the key, in the panel's coordinates.
    property point arrow
    /// How far the arrow reaches out toward the key.
    property real depth: 7

    Shape {
        // Wider than the panel by the arrow, which the multisampled layer would cut off.
        anchors.fill: parent
        anchors.margins: -root.depth - 1
        // Smooth diagonals: multisampled with a graphics card, painted smooth without one.
        antialiasing: true
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            id: outline

            // The path runs half a pixel inside the panel, so the 1 px border is sharp.
            readonly property real l: root.depth + 1.5
            readonly property real t: outline.l
            readonly property real r: outline.l + root.width - 1
            readonly property real b: outline.l + root.height - 1
            readonly property real radius: 9.5
            // Half the arrow's base: with the corner it fits in the arrow's inset from the corners.
            readonly property real half: 6.5
            // How far the arrow stands out of each edge: only the edge facing the key has one.
            readonly property real up: root.side === "below" ? root.depth : 0
            readonly property real down: root.side === "above" ? root.depth : 0
            readonly property real left: root.side === "right" ? root.depth : 0
            readonly property real right: root.side === "left" ? root.depth : 0
            // Where the arrow stands on its edge; the edges without one keep theirs straight.
            readonly property real ax: root.side === "below" || root.side === "above" ? outline.l - 0.5 + root.arrow.x
                                                                                      : (outline.l + outline.r) / 2
            readonly property real ay: root.side === "right" || root.side === "left" ? outline.t - 0.5 + root.arrow.y
                                                                                     : (outline.t + outline.b) / 2

            fillColor: Style.surface
            strokeColor: Style.border
            strokeWidth: 1
            startX: outline.l + outline.radius
            startY: outline.t
            PathLine { x: outline.ax - outline.half; y: outline.t }
            PathLine { x: outline.ax; y: outline.t - outline.up }
            PathLine { x: outline.ax + outline.half; y: outline.t }
            PathLine { x: outline.r - outline.radius; y: outline.t }
            PathArc { x: outline.r; y: outline.t + outline.radius; radiusX: outline.radius; radiusY: outline.radius }
            PathLine { x: outline.r; y: outline.ay - outline.half }
            PathLine { x: outline.r + outline.right; y: outline.ay }
            PathLine { x: outline.r; y: outline.ay + outline.half }
            PathLine { x: outline.r; y: outline.b - outline.radius }
            PathArc { x: outline.r - outline.radius; y: outline.b; radiusX: outline.radius; radiusY: outline.radius }
            PathLine { x: outline.ax + outline.half; y: outline.b }
            PathLine { x: outline.ax; y: outline.b + outline.down }
            PathLine { x: outline.ax - outline.half; y: outline.b }
            PathLine { x: outline.l + outline.radius; y: outline.b }
            PathArc { x: outline.l; y: outline.b - outline.radius; radiusX: outline.radius; radiusY: outline.radius }
            PathLine { x: outline.l; y: outline.ay + outline.half }
            PathLine { x: outline.l - outline.left; y: outline.ay }
            PathLine { x: outline.l; y: outline.ay - outline.half }
            PathLine { x: outline.l; y: outline.t + outline.radius }
            PathArc { x: outline.l + outline.radius; y: outline.t; radiusX: outline.radius; radiusY: outline.radius }
        }
    }
}
