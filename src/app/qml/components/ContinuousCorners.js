.pragma library

// An SVG path of a rectangle with continuous (smoothly curved) corners of radius `r`: each corner
// curve starts further out than a circular arc would and eases into the straight edge.
function path(x, y, w, h, r) {
    const k = Math.min(r * 1.28, w / 2, h / 2);
    const c = r * 0.45;
    const right = x + w, bottom = y + h;
    return "M " + (x + k) + " " + y
        + " L " + (right - k) + " " + y
        + " C " + (right - c) + " " + y + " " + right + " " + (y + c) + " " + right + " " + (y + k)
        + " L " + right + " " + (bottom - k)
        + " C " + right + " " + (bottom - c) + " " + (right - c) + " " + bottom + " " + (right - k) + " " + bottom
        + " L " + (x + k) + " " + bottom
        + " C " + (x + c) + " " + bottom + " " + x + " " + (bottom - c) + " " + x + " " + (bottom - k)
        + " L " + x + " " + (y + k)
        + " C " + x + " " + (y + c) + " " + (x + c) + " " + y + " " + (x + k) + " " + y
        + " Z";
}
