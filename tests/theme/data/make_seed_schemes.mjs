// Writes seed_schemes.json: the expected color roles of a few seed colors, computed with the
// reference Material color utilities (npm package @material/material-color-utilities) from the
// tonal palettes of each seed. Run from a folder where that package is installed:
//   NODE_PATH=$PWD/node_modules node make_seed_schemes.mjs > seed_schemes.json
import { createRequire } from 'module';
const require = createRequire(process.env.NODE_PATH + '/');
const { CorePalette, argbFromHex, hexFromArgb } = require('@material/material-color-utilities');

// role: [palette, light tone, dark tone]
const roles = {
  primary: ['a1', 40, 80], on_primary: ['a1', 100, 20],
  primary_container: ['a1', 90, 30], on_primary_container: ['a1', 10, 90],
  secondary: ['a2', 40, 80], on_secondary: ['a2', 100, 20],
  secondary_container: ['a2', 90, 30], on_secondary_container: ['a2', 10, 90],
  tertiary: ['a3', 40, 80], on_tertiary: ['a3', 100, 20],
  tertiary_container: ['a3', 90, 30], on_tertiary_container: ['a3', 10, 90],
  error: ['error', 40, 80], on_error: ['error', 100, 20],
  error_container: ['error', 90, 30], on_error_container: ['error', 10, 90],
  surface: ['n1', 98, 6], on_surface: ['n1', 10, 90],
  surface_container_highest: ['n1', 90, 22], on_surface_variant: ['n2', 30, 80],
  outline: ['n2', 50, 60], outline_variant: ['n2', 80, 30],
  shadow: ['n1', 0, 0], scrim: ['n1', 0, 0],
  inverse_surface: ['n1', 20, 90], on_inverse_surface: ['n1', 95, 20],
  inverse_primary: ['a1', 80, 40], surface_tint: ['a1', 40, 80],
  primary_fixed: ['a1', 90, 90], primary_fixed_dim: ['a1', 80, 80],
  on_primary_fixed: ['a1', 10, 10], on_primary_fixed_variant: ['a1', 30, 30],
  secondary_fixed: ['a2', 90, 90], secondary_fixed_dim: ['a2', 80, 80],
  on_secondary_fixed: ['a2', 10, 10], on_secondary_fixed_variant: ['a2', 30, 30],
  tertiary_fixed: ['a3', 90, 90], tertiary_fixed_dim: ['a3', 80, 80],
  on_tertiary_fixed: ['a3', 10, 10], on_tertiary_fixed_variant: ['a3', 30, 30],
  surface_bright: ['n1', 98, 24], surface_dim: ['n1', 87, 6],
  surface_container: ['n1', 94, 12], surface_container_low: ['n1', 96, 10],
  surface_container_lowest: ['n1', 100, 4], surface_container_high: ['n1', 92, 17],
};

const seeds = ['#6750A4', '#2196F3', '#9E9E9E', '#4CAF50', '#FF0000', '#FFEB3B', '#00FFFF', '#000000'];
const out = {};
for (const seed of seeds) {
  const core = CorePalette.of(argbFromHex(seed));
  const light = {}, dark = {};
  for (const [role, [pal, lt, dt]] of Object.entries(roles)) {
    light[role] = hexFromArgb(core[pal].tone(lt));
    dark[role] = hexFromArgb(core[pal].tone(dt));
  }
  out[seed] = { light, dark };
}
console.log(JSON.stringify(out, null, 1));
