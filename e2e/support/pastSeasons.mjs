// A fifty-program league (or, with `full`, the default league) played through several
// whole seasons by commands, left in the next preseason; the save is closed again so a
// page can load it.
import assert from 'node:assert/strict';

export async function makePastSeasons(server, seasons = 3, name = 'Past Seasons', { full = false } = {}) {
  const call = (command, args) => server.call(command, args);
  if (full) await call('create_save', { name, universe: null, rules: null });
  else await call('create_save', { name, universe: await call('universe_detail', { id: 'builtin-fifty' }), rules: { field: 16 } });
  const program = (await call('list_programs'))[0];
  await call('choose_program', {
    programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30,
  });
  const state = await playSeasons(server, seasons);
  await call('close_save');
  // The coach's school: the first program, or the one that hired him after a firing.
  return { state, programId: state.user_program_id };
}

// Plays the open save on by commands through `seasons` whole seasons, to the preseason after
// them; resolves the game state there.
export async function playSeasons(server, seasons) {
  const call = (command, args) => server.call(command, args);
  const first = (await call('game_state')).year;
  for (let step = 0; step < 12 * seasons; step++) {
    const state = await call('game_state');
    if (state.year === first + seasons && state.phase === 'preseason') break;
    if (state.phase === 'regular_season' || state.phase === 'postseason') await call('sim', { scope: 'phase' });
    if (state.phase === 'postseason_wrap' && !state.can_advance) {
      // A fired coach takes the first job he is offered, as a player must to go on.
      const { offers } = await call('evaluation');
      assert.ok(offers.length > 0, 'fired without an offer');
      await call('accept_offer', { programId: offers[0].program_id });
    }
    if (state.phase === 'recruiting') {
      // The weeks run on until signing may finish.
      for (let week = 0; (await server.invoke('finish_signing')).status !== 200; week++) {
        assert.ok(week < 40, 'recruiting never lets signing finish');
        await call('end_recruiting_week');
      }
    }
    await call('advance');
  }
  const state = await call('game_state');
  assert.equal(state.year, first + seasons);
  return state;
}

// Opens the closed save and plays its next season on by commands to the wrap-up of Season
// Review, then closes it again.
export async function playToWrapUp(server) {
  const call = (command, args) => server.call(command, args);
  await call('open_save', { id: (await call('list_saves'))[0].id });
  for (let step = 0; step < 6 && (await call('game_state')).phase !== 'postseason_wrap'; step++) {
    const { phase } = await call('game_state');
    if (phase === 'regular_season' || phase === 'postseason') await call('sim', { scope: 'phase' });
    await call('advance');
  }
  assert.equal((await call('game_state')).phase, 'postseason_wrap');
  await call('close_save');
}
