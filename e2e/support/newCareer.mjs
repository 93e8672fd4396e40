// A new save in the given league (the default one unless named) with the first program
// chosen by the coach the browser tests play, left in its first preseason.
export async function newCareer(server, name, universe = null, rules = null) {
  await server.call('create_save', { name, universe, rules });
  const program = (await server.call('list_programs'))[0];
  await server.call('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
  return program;
}
