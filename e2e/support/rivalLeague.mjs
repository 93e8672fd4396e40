// A fifty-program league in which the coach's school has rivals and conference games: the
// first program by name plays in a conference of four, with the three programs of its own
// conference nearest it in prestige, and every weekend is a conference series, so the
// meetings pile up fast enough for a rivalry in two seasons. Played on by commands to a
// preseason after at least two closed seasons with a rival (four at the most); closed again.
import assert from 'node:assert/strict';

import { playSeasons } from './pastSeasons.mjs';

export async function makeRivalSeasons(server, name = 'Rivals') {
  const call = (command, args) => server.call(command, args);
  const universe = await call('universe_detail', { id: 'builtin-fifty' });
  const first = [...universe.programs].sort((a, b) => a.school.localeCompare(b.school))[0];
  const mates = universe.programs.filter((p) => p.conference === first.conference && p !== first)
    .sort((a, b) => Math.abs(a.prestige - first.prestige) - Math.abs(b.prestige - first.prestige)).slice(0, 3);
  universe.conferences.push({ abbrev: 'GULF', name: 'Gulf Conference' });
  for (const p of [first, ...mates]) p.conference = 'GULF';
  await call('create_save', { name, universe, rules: { field: 16, conference_weekends: 14 } });
  const program = (await call('list_programs')).find((p) => p.school === first.school);
  await call('choose_program', {
    programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30,
  });
  let state = await playSeasons(server, 2);
  for (let more = 0; more < 2 && (await call('rivals', { programId: state.user_program_id })).length === 0; more++) {
    state = await playSeasons(server, 1);
  }
  const rivals = await call('rivals', { programId: state.user_program_id });
  assert.ok(rivals.length > 0, 'four seasons left the coach\'s school without a rival');
  await call('close_save');
  return { state, programId: state.user_program_id, rivals };
}
