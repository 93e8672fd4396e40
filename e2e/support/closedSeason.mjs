// A fifty-program season played through its postseason and left at its wrap-up, the
// awards chosen; the save is closed again so a page can load it.
import assert from 'node:assert/strict';

export async function makeClosedSeason(server, name = 'Closed Season') {
  const fifty = (await server.invoke('universe_detail', { id: 'builtin-fifty' })).body;
  const made = await server.invoke('create_save', { name, universe: fifty, rules: { field: 16 } });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const program = (await server.invoke('list_programs')).body[0];
  const chosen = await server.invoke('choose_program', {
    programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30,
  });
  assert.equal(chosen.status, 200, JSON.stringify(chosen.body));
  for (let step = 0; step < 6; step++) {
    const state = (await server.invoke('game_state')).body;
    if (state.phase === 'postseason_wrap') break;
    if (state.phase === 'regular_season' || state.phase === 'postseason') {
      assert.equal((await server.invoke('sim', { scope: 'phase' })).status, 200);
    }
    assert.equal((await server.invoke('advance')).status, 200);
  }
  const state = (await server.invoke('game_state')).body;
  assert.equal(state.phase, 'postseason_wrap');
  assert.equal((await server.invoke('close_save')).status, 200);
  return state;
}
