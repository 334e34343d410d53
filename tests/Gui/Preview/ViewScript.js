// Evaluates a screen script from standard input under three.js, as the machine's viewer does,
// and prints the scene as JSON: {is3Dfile, lines: [{colour, length, box}], pictures: [{png, box}], bodies: [{area, box}]}.
'use strict';
const THREE = require('/usr/share/javascript/three/three.js');

// Node has no <img> element to decode into, so a texture only remembers its file.
THREE.TextureLoader.prototype.load = (url, onLoad) => onLoad(Object.assign(new THREE.Texture(), {name: url}));

const group = new THREE.Group();
const script = require('fs').readFileSync(0, 'latin1');
const is3Dfile = new Function('THREE', 'group', `var is3Dfile;\n${script}\nreturn is3Dfile;`)(THREE, group);

const scene = {is3Dfile, lines: [], pictures: [], bodies: []};
for (const object of group.children) {
    const {min, max} = new THREE.Box3().setFromObject(object);
    const box = [...min.toArray(), ...max.toArray()];
    const {vertices, faces} = object.geometry;
    if (object.isLine) {
        const length = vertices.slice(1).reduce((sum, point, index) => sum + point.distanceTo(vertices[index]), 0);
        scene.lines.push({colour: object.material.color.getHexString(), length, box});
    } else if (object.material.map) {
        scene.pictures.push({png: object.material.map.name.split(',')[1], box});
    } else {
        const triangles = faces.map(({a, b, c}) => new THREE.Triangle(vertices[a], vertices[b], vertices[c]));
        scene.bodies.push({area: triangles.reduce((sum, triangle) => sum + triangle.getArea(), 0), box});
    }
}
console.log(JSON.stringify(scene));
